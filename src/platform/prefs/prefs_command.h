#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace toval {

// `toval prefs ...`: args are the words after "prefs", one of
//   list             every entry as "KEY<TAB>int|string<TAB>VALUE", sorted by key; tab, newline, carriage
//                    return and backslash in keys and values are written \t \n \r \\ to keep one line each
//   get KEY          the stored value on its own line; "KEY is not set" on err and exit 1 when never written
//   set KEY VALUE    stores an int when VALUE is all a 32-bit decimal integer ("-12", "007"), else a string
//   delete-all       removes every entry
// A damaged store at `path` is refused and left untouched; one it may not change is read without writing
// beside it (list, get) and fails to change. Returns the exit code: 0 done, 1 store error or
// key not set, 2 bad arguments (usage on err; the store is not opened).
int runPrefsCommand(const std::vector<std::string>& args, const std::string& path, std::ostream& out,
                    std::ostream& err);

}  // namespace toval
