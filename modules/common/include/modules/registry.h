// The module families as the network model reaches them: one adapter per
// family over its operations (network/module_families.h), and the registry
// of the application that holds them by module code.
//
// The families are built on this library, so the adapters of the four
// families are templates over the family class, made where the families
// are known: FamilyRegistry takes the application's Families and registers
// an adapter for each family that Families holds.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "modules/family.h"
#include "network/module_families.h"
#include "network/routes.h"

namespace qavo {

// What every family does through the pattern's own frame: finding, counting,
// numbering and naming its modules.
class PatternOps : public ModuleFamilyOps {
public:
    explicit PatternOps(ModuleFamily& family) : family_(family) {}

    ModuleCode code() const override;
    int Find(int module) const override;
    // A module (not a spare record) with that number.
    int Exists(int module) const override;
    int GetCount() const override;
    int NextNumber() const override;
    FixedText GetName(int module) const override;
    FixedText GetMenuString(int k) const override;
    int MsgModule(int position) override;

protected:
    ModuleFamily& family_;
};

namespace registry_detail {
// The family's editor, with the page letter where the family takes one.
template <class F, class WithPage, class WithModule>
int edit(F& f, std::optional<int> module, std::optional<char> page, WithPage withPage, WithModule withModule) {
    if constexpr (std::is_invocable_v<WithPage, F&, std::optional<int>, std::optional<char>>) {
        return withPage(f, module, page);
    } else if constexpr (std::is_invocable_v<WithModule, F&, std::optional<int>>) {
        return withModule(f, module);
    } else {
        return f.Edit(module);
    }
}

// A module of a family looked up for the months of a run: `Looked` is what
// the family's lookup gives (F::reach, F::field, F::dam), computed by the
// family's calculate(looked, period).
template <class F, class Looked>
class PreparedMonths final : public MonthlyModule {
public:
    PreparedMonths(F& family, Looked looked) : family_(family), looked_(std::move(looked)) {}
    int calculate(int period) override { return family_.calculate(looked_, period); }
    void touched(Touched& out) const override {
        const Looked& l = looked_;
        // The record's fields of the month lie in its first lines.
        constexpr std::size_t kRecordBytes = 64;
        out.addMemory(l.record, std::min(sizeof(*l.record), kRecordBytes));
        if constexpr (requires { l.record->storages; }) out.addSeries(l.record->storages.data());
        const auto route = [&out](const RouteSeries& s) {
            if (s.record == nullptr) return;
            out.addSeries(s.supplied);
            // A route with given flows or demands has them read from its record.
            if (s.kind != 0) {
                out.addMemory(s.record, 64);
                if (s.record->demands) out.addSeries(s.record->demands->data());
            }
        };
        if constexpr (requires { l.inflows; l.inCount; }) {
            for (std::size_t k = 0; k < l.inCount && k < l.inflows.size(); ++k) route(l.inflows[k]);
        }
        if constexpr (requires { l.outflows; l.outCount; }) {
            for (std::size_t k = 0; k < l.outCount && k < l.outflows.size(); ++k) route(l.outflows[k]);
        }
        if constexpr (requires { l.primary; }) route(l.primary);
        if constexpr (requires { l.spill; }) route(l.spill);
        if constexpr (requires { l.abstraction; }) route(l.abstraction);
        if constexpr (requires { l.returnFlow; }) route(l.returnFlow);
    }

private:
    F& family_;
    Looked looked_;
};

template <class F, class Lookup>
std::unique_ptr<MonthlyModule> prepareMonths(F& family, int module, Lookup lookup) {
    if constexpr (std::is_invocable_v<Lookup, F&, int>) {
        auto looked = lookup(family, module);
        if (!looked) return nullptr;
        return std::make_unique<PreparedMonths<F, typename decltype(looked)::value_type>>(family, std::move(*looked));
    } else {
        return nullptr;
    }
}

// A runoff module of the family made ready to be computed apart.
template <class F, class Apart>
class PreparedWholePeriod final : public WholePeriodModule {
public:
    PreparedWholePeriod(F& family, Apart apart) : family_(family), apart_(std::move(apart)) {}
    bool compute() override {
        try {
            return family_.computeApart(apart_);
        } catch (...) {
            // Out of memory, say: the plain computation tries again and tells.
            return false;
        }
    }
    int finish(const ProgressReport& progress) override { return family_.finishApart(apart_, progress); }

private:
    F& family_;
    Apart apart_;
};
}  // namespace registry_detail

// The runoff family (RU_): outflow routes only, computed for the whole period.
template <class F>
class RunoffOps final : public PatternOps {
public:
    explicit RunoffOps(F& f) : PatternOps(f), f_(f) {}

    int Read(int m, std::string_view name, std::optional<int> createOnly) override { return f_.RU_Read(m, name, createOnly); }
    int Write(int m) override { return f_.RU_Write(m); }
    int Save(int m, int ask) override { return f_.RU_Save(m, ask); }
    int IsChanged(int m) override { return f_.RU_IsChanged(m); }
    int CanDelete(int m) override { return f_.RU_CanDelete(m); }
    int Delete(int m) override { return f_.RU_Delete(m); }
    int DeleteAll() override { return f_.RU_DeleteAll(); }
    int AddOutflow(int m, int r, std::string_view name) override { return f_.RU_AddOutflow(m, r, name); }
    int DelOutflow(int m, int r) override { return f_.RU_DelOutflow(m, r); }
    int Reset() override { return f_.RU_Reset(); }
    int Check(int m, std::optional<std::string_view> report) override { return f_.RU_Check(m, report); }
    int CheckAll(std::optional<std::string_view> report) override { return f_.RU_CheckAll(report); }
    int CalculateWholePeriod(int m, const ProgressReport& progress) override { return f_.RU_Calculate(m, progress); }
    std::unique_ptr<WholePeriodModule> prepareWholePeriod(int m) override {
        if constexpr (requires { f_.prepareApart(m); }) {
            auto apart = f_.prepareApart(m);
            if (!apart) return nullptr;
            return std::make_unique<registry_detail::PreparedWholePeriod<F, typename decltype(apart)::value_type>>(
                f_, std::move(*apart));
        } else {
            return nullptr;
        }
    }
    int PrintAll() override { return f_.RU_PrintAll(); }
    int Print(int m) override { return f_.RU_Print(m); }
    int PrintM(int m, int unit) override { return f_.RU_PrintM(m, unit); }
    int ShowAll() override { return f_.RU_ShowAll(); }
    int Edit(std::optional<int> m, std::optional<char> page) override {
        return registry_detail::edit(
            f_, m, page, [](auto& f, std::optional<int> k, std::optional<char> p) -> decltype(f.RU_Edit(k, p)) { return f.RU_Edit(k, p); },
            [](auto& f, std::optional<int> k) -> decltype(f.RU_Edit(k)) { return f.RU_Edit(k); });
    }

private:
    F& f_;
};

// The channel reach family (CR_): computed month by month, with failure counters.
template <class F>
class ChannelOps final : public PatternOps {
public:
    explicit ChannelOps(F& f) : PatternOps(f), f_(f) {}

    int Read(int m, std::string_view name, std::optional<int> createOnly) override { return f_.CR_Read(m, name, createOnly); }
    int Write(int m) override { return f_.CR_Write(m); }
    int Save(int m, int ask) override { return f_.CR_Save(m, ask); }
    int IsChanged(int m) override { return f_.CR_IsChanged(m); }
    int CanDelete(int m) override { return f_.CR_CanDelete(m); }
    int Delete(int m) override { return f_.CR_Delete(m); }
    int DeleteAll() override { return f_.CR_DeleteAll(); }
    int AddOutflow(int m, int r, std::string_view name) override { return f_.CR_AddOutflow(m, r, name); }
    int DelOutflow(int m, int r) override { return f_.CR_DelOutflow(m, r); }
    int AddInflow(int m, int r, std::string_view name) override { return f_.CR_AddInflow(m, r, name); }
    int DelInflow(int m, int r) override { return f_.CR_DelInflow(m, r); }
    int Reset() override { return f_.CR_Reset(); }
    int Check(int m, std::optional<std::string_view> report) override { return f_.CR_Check(m, report); }
    int CheckAll(std::optional<std::string_view> report) override { return f_.CR_CheckAll(report); }
    int Calculate(int m, int period) override { return f_.CR_Calculate(m, period); }
    std::unique_ptr<MonthlyModule> prepareMonths(int m) override {
        return registry_detail::prepareMonths(f_, m, [](auto& f, int k) -> decltype(f.reach(k)) { return f.reach(k); });
    }
    int WriteSErr() override { return f_.CR_WriteSErr(); }
    int PrintAll() override { return f_.CR_PrintAll(); }
    int Print(int m) override { return f_.CR_Print(m); }
    int PrintM(int m, int unit) override { return f_.CR_PrintM(m, unit); }
    int ShowAll() override { return f_.CR_ShowAll(); }
    int Edit(std::optional<int> m, std::optional<char> page) override {
        return registry_detail::edit(
            f_, m, page, [](auto& f, std::optional<int> k, std::optional<char> p) -> decltype(f.CR_Edit(k, p)) { return f.CR_Edit(k, p); },
            [](auto& f, std::optional<int> k) -> decltype(f.CR_Edit(k)) { return f.CR_Edit(k); });
    }

private:
    F& f_;
};

// The irrigation family (RR_): one abstraction (inflow) and one return flow
// (outflow) route, computed month by month.
template <class F>
class IrrigationOps final : public PatternOps {
public:
    explicit IrrigationOps(F& f) : PatternOps(f), f_(f) {}

    int Read(int m, std::string_view name, std::optional<int> createOnly) override { return f_.RR_Read(m, name, createOnly); }
    int Write(int m) override { return f_.RR_Write(m); }
    int Save(int m, int ask) override { return f_.RR_Save(m, ask); }
    int IsChanged(int m) override { return f_.RR_IsChanged(m); }
    int CanDelete(int m) override { return f_.RR_CanDelete(m); }
    int Delete(int m) override { return f_.RR_Delete(m); }
    int DeleteAll() override { return f_.RR_DeleteAll(); }
    int AddOutflow(int m, int r, std::string_view name) override { return f_.RR_AddOutflow(m, r, name); }
    int DelOutflow(int m, int r) override { return f_.RR_DelOutflow(m, r); }
    int AddInflow(int m, int r, std::string_view name) override { return f_.RR_AddInflow(m, r, name); }
    int DelInflow(int m, int r) override { return f_.RR_DelInflow(m, r); }
    int Reset() override { return f_.RR_Reset(); }
    int Check(int m, std::optional<std::string_view> report) override { return f_.RR_Check(m, report); }
    int CheckAll(std::optional<std::string_view> report) override { return f_.RR_CheckAll(report); }
    int Calculate(int m, int period) override { return f_.RR_Calculate(m, period); }
    std::unique_ptr<MonthlyModule> prepareMonths(int m) override {
        return registry_detail::prepareMonths(f_, m, [](auto& f, int k) -> decltype(f.field(k)) { return f.field(k); });
    }
    int PrintAll() override { return f_.RR_PrintAll(); }
    int Print(int m) override { return f_.RR_Print(m); }
    int PrintM(int m, int unit) override { return f_.RR_PrintM(m, unit); }
    int ShowAll() override { return f_.RR_ShowAll(); }
    int Edit(std::optional<int> m, std::optional<char> page) override {
        return registry_detail::edit(
            f_, m, page, [](auto& f, std::optional<int> k, std::optional<char> p) -> decltype(f.RR_Edit(k, p)) { return f.RR_Edit(k, p); },
            [](auto& f, std::optional<int> k) -> decltype(f.RR_Edit(k)) { return f.RR_Edit(k); });
    }

private:
    F& f_;
};

// The reservoir family (RV_): computed month by month, with failure counters
// and the storage lines of the Summary File.
template <class F>
class ReservoirOps final : public PatternOps {
public:
    explicit ReservoirOps(F& f) : PatternOps(f), f_(f) {}

    int Exists(int m) const override { return f_.RV_Exists(m); }
    int Read(int m, std::string_view name, std::optional<int> createOnly) override { return f_.RV_Read(m, name, createOnly); }
    int Write(int m) override { return f_.RV_Write(m); }
    int Save(int m, int ask) override { return f_.RV_Save(m, ask); }
    int IsChanged(int m) override { return f_.RV_IsChanged(m); }
    int CanDelete(int m) override { return f_.RV_CanDelete(m); }
    int Delete(int m) override { return f_.RV_Delete(m); }
    int DeleteAll() override { return f_.RV_DeleteAll(); }
    int AddOutflow(int m, int r, std::string_view name) override { return f_.RV_AddOutflow(m, r, name); }
    int DelOutflow(int m, int r) override { return f_.RV_DelOutflow(m, r); }
    int AddInflow(int m, int r, std::string_view name) override { return f_.RV_AddInflow(m, r, name); }
    int DelInflow(int m, int r) override { return f_.RV_DelInflow(m, r); }
    int Reset() override { return f_.RV_Reset(); }
    int Check(int m, std::optional<std::string_view> report) override { return f_.RV_Check(m, report); }
    int CheckAll(std::optional<std::string_view> report) override { return f_.RV_CheckAll(report); }
    int Calculate(int m, int period) override { return f_.RV_Calculate(m, period); }
    std::unique_ptr<MonthlyModule> prepareMonths(int m) override {
        return registry_detail::prepareMonths(f_, m, [](auto& f, int k) -> decltype(f.dam(k)) { return f.dam(k); });
    }
    int WriteSErr() override { return f_.RV_WriteSErr(); }
    int WriteSE(int unit, int m, int period) override { return f_.RV_WriteSE(unit, m, period); }
    int PrintAll() override { return f_.RV_PrintAll(); }
    int Print(int m) override { return f_.RV_Print(m); }
    int PrintM(int m, int unit) override { return f_.RV_PrintM(m, unit); }
    int ShowAll() override { return f_.RV_ShowAll(); }
    int Edit(std::optional<int> m, std::optional<char> page) override {
        return registry_detail::edit(
            f_, m, page, [](auto& f, std::optional<int> k, std::optional<char> p) -> decltype(f.RV_Edit(k, p)) { return f.RV_Edit(k, p); },
            [](auto& f, std::optional<int> k) -> decltype(f.RV_Edit(k)) { return f.RV_Edit(k); });
    }

private:
    F& f_;
};

// The adapters of the application's families and the registry the network
// model is given (NetworkModel::families). A family that the application's
// Families does not hold is absent from the registry.
class FamilyRegistry {
public:
    template <class Fams>
    explicit FamilyRegistry(Fams& families) {
        if constexpr (requires { families.ru; }) add(std::make_unique<RunoffOps<decltype(families.ru)>>(families.ru));
        if constexpr (requires { families.cr; }) add(std::make_unique<ChannelOps<decltype(families.cr)>>(families.cr));
        if constexpr (requires { families.rr; }) add(std::make_unique<IrrigationOps<decltype(families.rr)>>(families.rr));
        if constexpr (requires { families.rv; }) add(std::make_unique<ReservoirOps<decltype(families.rv)>>(families.rv));
    }
    FamilyRegistry(const FamilyRegistry&) = delete;
    FamilyRegistry& operator=(const FamilyRegistry&) = delete;

    ModuleFamilies& families() { return registry_; }
    const ModuleFamilies& families() const { return registry_; }

private:
    void add(std::unique_ptr<ModuleFamilyOps> adapter);

    std::vector<std::unique_ptr<ModuleFamilyOps>> adapters_;
    ModuleFamilies registry_;
};

}  // namespace qavo
