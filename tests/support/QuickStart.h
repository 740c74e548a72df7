#pragma once
#include <QString>

// A Firebird tool (isql-fb, gbak) that starts without the loader's library
// cache. The engine's intl module probes some two thousand ICU library names
// at every start; each miss maps and unmaps /etc/ld.so.cache, which costs
// about half a second per start on a busy machine. Started through the
// dynamic loader with --inhibit-cache, the misses are plain failed opens.
// Returns a wrapper script in folder for the program, or the program itself
// when the loader cannot be used that way (then nothing changes but the time).
QString quickStartTool(const QString &program, const QString &folder);
