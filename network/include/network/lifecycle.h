// The life cycle of a network (SY_): the reset of the Network State at
// start-up, the New command's header dialog (103), the close with its
// question about unsaved changes, the test of whether anything is unsaved,
// the creation of a module from its module file and the Import command's
// dialog (104).
//
// A network is open when the network name of the System Globals is not
// blank: closed -> open (SY_New, or a read of a network file) -> changed and
// saved any number of times -> closed (SY_Close).
#pragma once

#include <cstddef>
#include <string_view>

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;

class NetworkLifecycle {
public:
    NetworkLifecycle(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkLifecycle(const NetworkLifecycle&) = delete;
    NetworkLifecycle& operator=(const NetworkLifecycle&) = delete;

    // Resets the Network State (flag 0, file name blank, version 1) and then
    // the System Globals; the result of SG_Init.
    int SY_Init();
    // Dialog 103 for a new network header; 1 when accepted, 0 when cancelled.
    int SY_New();
    // Closes the network (asking first when it or a module is unsaved); 1
    // closed, 0 when the user kept it.
    int SY_Close();
    // 1 when the network may be closed without asking. With ask-modules 1 or
    // more each module's family may first offer a changed module for saving.
    int SY_CanDelete(int askModules);
    // 1 when the network itself must be saved.
    int SY_IsChanged();
    // Creates a module from its module file (blank: the standard name) and
    // appends it to the module list; 1 when both succeeded, else 0.
    int SY_LoadModule(std::string_view code, int number, std::string_view fileName);
    // Dialog 104 for kind 1 runoff, 2 channel, 3 irrigation, 4 reservoir:
    // 0 nothing imported, 1 the last import failed, 2 the last one succeeded.
    int SY_Import(int kind);

    // Deletes everything of the network without a question: the module and
    // summary records, the modules of every family, the rainfiles, the routes
    // and every gauging station; then, when the routes went, the reset of
    // SY_Init. The second half of SY_Close; also used when a read is given
    // up before anything of it could have been changed.
    void closeWithoutAsking();

    // Dialog 103 while a network file is read: the name and the data folder
    // shown read-only, the result folder and the years editable. 1 after OK
    // (every value accepted), 0 after Cancel.
    int confirmHeader(std::string_view title, std::string_view resultFolderShown);

private:
    // The OK of dialog 103: the values in the order the setters take them,
    // stopping at the first refusal; 1 when all were accepted.
    int takeHeader(kit::Dialog& d, bool withNameAndDataFolder);
    void browseFolder(kit::Dialog& d, int field, int titleId);
    void showYears(kit::Dialog& d, bool both);
    // Dialog 104: the file selection of kind k (0..3) into the file field;
    // the OK, false when it closes the dialog (an empty file field).
    void browseImport(kit::Dialog& d, std::size_t k);
    bool importChosen(kit::Dialog& d, std::string_view code, int& result);

    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
