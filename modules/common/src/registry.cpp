// The part of the family adapters that the pattern answers by itself, and
// the registry of the application's families.

#include "modules/registry.h"

namespace qavo {

ModuleCode PatternOps::code() const { return family_.traits().code; }

int PatternOps::Find(int module) const { return family_.Find(module); }

int PatternOps::Exists(int module) const { return module >= 1 && family_.Find(module) > 0 ? 1 : 0; }

int PatternOps::GetCount() const { return family_.GetCount(); }

int PatternOps::NextNumber() const { return family_.NextNumber(); }

FixedText PatternOps::GetName(int module) const { return family_.GetName(module); }

FixedText PatternOps::GetMenuString(int k) const { return family_.GetMenuString(k); }

int PatternOps::MsgModule(int position) { return family_.MsgModule(position); }

void FamilyRegistry::add(std::unique_ptr<ModuleFamilyOps> adapter) {
    registry_.add(*adapter);
    adapters_.push_back(std::move(adapter));
}

}  // namespace qavo
