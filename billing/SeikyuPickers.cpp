#include "SeikyuPickers.h"

#include "TDM_db_seikyu.h"

#include "masters/TF_basyo_list.h"
#include "masters/TF_betto_list.h"
#include "masters/TF_genba_list.h"
#include "ui/MainLink.h"

namespace billing {

void installPickers(TDM_db_seikyu &dm)
{
    // The site picker of a heading's code entry lists every site: no client
    // or destination filter.
    dm.sitePicker = [] {
        return codePickerOver(std::make_unique<TF_genba_list>(MainLink::window()),
                              [](PickerDialog &p, const QString &text) {
                                  static_cast<TF_genba_list &>(p).GENBA_LIST_OPEN(text);
                              });
    };
    // A payment line's destination: the slip's client only, when known.
    dm.nyukinBasyoPicker = [](const QString &custId) {
        auto picker = std::make_unique<TF_basyo_list>(MainLink::window());
        if (!custId.isEmpty()) picker->SetCustId(custId);
        return codePickerOver(std::move(picker), [](PickerDialog &p, const QString &text) {
            static_cast<TF_basyo_list &>(p).BASYO_LIST_OPEN(text);
        });
    };
    dm.bettoPicker = [] {
        return codePickerOver(std::make_unique<TF_betto_list>(MainLink::window()),
                              [](PickerDialog &p, const QString &text) {
                                  static_cast<TF_betto_list &>(p).BETTO_LIST_OPEN(text);
                              });
    };
}

}
