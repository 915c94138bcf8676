// The network model: the module list in calculation order with the summary
// elements, the routes with their values and flows files, the gauging
// stations with their observed flows, and the rainfiles. The application owns
// one NetworkModel; module families reach routes, stations and rainfiles
// only through the operations of these families.
#pragma once

#include "network/elements.h"
#include "network/lifecycle.h"
#include "network/module_families.h"
#include "network/module_list.h"
#include "network/network_editor.h"
#include "network/network_file.h"
#include "network/network_print.h"
#include "network/network_state.h"
#include "network/rainfiles.h"
#include "network/routes.h"
#include "network/stations.h"
#include "services/services.h"

namespace qavo {

struct NetworkModel {
    explicit NetworkModel(Services& s)
        : svc(s),
          list(s, *this),
          rt(s, *this),
          ob(s, *this),
          od(s, *this),
          rg(s, *this),
          life(s, *this),
          file(s, *this),
          editor(s, *this),
          elements(s, *this),
          print(s, *this) {}
    NetworkModel(const NetworkModel&) = delete;
    NetworkModel& operator=(const NetworkModel&) = delete;

    Services& svc;
    NetworkState state;
    ModuleList list;      // SY_ module records and summary elements
    Routes rt;            // RT_
    Stations ob;          // OB_
    ObservedFlows od;     // OD_
    Rainfiles rg;         // RG_
    NetworkLifecycle life;  // SY_Init, SY_New, SY_Close, SY_CanDelete, SY_IsChanged, SY_LoadModule, SY_Import
    NetworkFile file;       // SY_Read, SY_Write
    NetworkEditor editor;   // SY_Edit
    NetworkElements elements;  // SY_AddEdit, SY_AddEditRoute, SY_ChangeRoute, SY_DelMod, ES_AddObsPoint, SY_DelObsPoint
    NetworkPrint print;        // SY_Print, SY_MPrint

    // The module families by module code, set by the application (they are
    // built on the network model, so it reaches them only through this
    // registry). Null until set: then every family counts as absent.
    ModuleFamilies* families = nullptr;
    // The family of a module kind; nullptr for any other code or when absent.
    ModuleFamilyOps* family(ModuleCode code) const { return families ? families->family(code) : nullptr; }
    // The same for a code as text (a list string, a network file).
    ModuleFamilyOps* family(std::string_view code) const { return families ? families->family(code) : nullptr; }
};

}  // namespace qavo
