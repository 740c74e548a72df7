#pragma once
// The main window as the area windows see it through MainLink, without the
// program's main window: settings of its own, every right (an action is made
// on its first request by name, enabled), grid layouts in GRIDPass, and the
// windows an area's openers open as children of an MDI area.
#include "ui/GridSettings.h"
#include "ui/MainLink.h"
#include "ui/SettingsLink.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

class TestMainLink : public QMainWindow, public MainSettings, public MainLink::Openers {
public:
    TestMainLink()
    {
        setObjectName(QStringLiteral("F_main"));
        m_mdi = new QMdiArea;
        m_mdi->setObjectName(QStringLiteral("MdiArea"));
        setCentralWidget(m_mdi);
        link.settings = this;
        link.window = this;
        link.action = [this](const QString &name) { return A(name); };
        QPointer<TestMainLink> self(this);
        link.gridSetup = [self](TMultiTitleRxDBGrid *grid, const QString &layoutName) {
            MainLink::applyGridSettings(grid, *self, layoutName, [self] { return self && self->SaveGrids(); });
        };
        SettingsLink::set({.apply = [this](const MainSettings &values) {
            if (&values != static_cast<const MainSettings *>(this)) static_cast<MainSettings &>(*this) = values;
        }});
        MainLink::set(link);
    }
    ~TestMainLink() override
    {
        MainLink::clear();
        SettingsLink::clear();
    }

    // The action of that name, made enabled (or as setEveryRight() says) on first request.
    QAction *A(const QString &name)
    {
        QAction *&a = m_actions[name];
        if (!a) {
            a = new QAction(name, this);
            a->setObjectName(name);
            a->setEnabled(m_everyRight);
        }
        return a;
    }
    const QHash<QString, QAction *> &Actions() const { return m_actions; }
    // Every action, made or still to be made, allowed or refused.
    void setEveryRight(bool on)
    {
        m_everyRight = on;
        for (QAction *a : std::as_const(m_actions)) a->setEnabled(on);
    }
    QMdiArea *MdiArea() const { return m_mdi; }

    // Takes further link fields (an area's services) set on `link`.
    void relink() { MainLink::set(link); }
    MainLink::Link link;

    // The action opens the window as an MDI child, or brings it forward.
    void window(const QString &actionName, QPointer<QWidget> &global, std::function<QWidget *()> create) override
    {
        QObject::connect(A(actionName), &QAction::triggered, this, [this, &global, create] {
            if (global) {
                global->show();
                global->raise();
                if (auto *sub = qobject_cast<QMdiSubWindow *>(global->parentWidget())) m_mdi->setActiveSubWindow(sub);
                return;
            }
            global = create();
            if (!global) return;
            global->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow *sub = m_mdi->addSubWindow(global);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            m_mdi->setActiveSubWindow(sub);
        });
    }
    void run(const QString &actionName, std::function<void()> run) override
    {
        QObject::connect(A(actionName), &QAction::triggered, this, run);
    }

private:
    QMdiArea *m_mdi = nullptr;
    QHash<QString, QAction *> m_actions;
    bool m_everyRight = true;
};
