// The fixture of the check, network editor and driver tests: the services
// fixture with the program's resources and a status bar of three parts (its
// folder is the result folder), the network model, and stand-in module
// families that log what the network model asks of them and compute through
// the routes as the real families do. It needs nothing beyond the network
// model; the driver's tests of the program's run (shell/tests) build on it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "network/checks.h"
#include "network/driver.h"
#include "network/network.h"
#include "resources/ids/run_dialogs.h"
#include "services/fortran.h"
#include "services/module_code.h"
#include "testing/services_fixture.h"

namespace qavo::drivertest {

namespace fs = std::filesystem;

using kit::transcript::okBox;

inline fs::path goldenDir() { return fs::path(QAVO_TEST_DATA) / "network" / "driver"; }

// A module family that does what it is told and logs every call that the
// checks, the reset and the driver make: "CR Check 3 Y", "RU Reset",
// "CR 3 p14", "RU 1 whole", "CR WriteSErr", "RV WriteSE 3 p12".
class FakeFamily : public ModuleFamilyOps {
public:
    struct Module {
        int checkResult = 1;
        int failAt = 0;              // the period whose Calculate fails (0: none)
        int outflow = 0;             // route written in each period (0: none)
        int inflow = 0;              // route read in each period (0: none)
        float add = 1.0f;            // outflow := inflow + add (+ the period / 100)
        std::array<int, 4> failures{};  // supply failure counters for WriteSErr
    };

    FakeFamily(std::string code, Services& svc, NetworkModel& net, std::vector<std::string>& log)
        : code_(std::move(code)), svc_(svc), net_(net), log_(log) {}

    std::map<int, Module> modules;
    int wholePeriodResult = 1;
    // Called at the end of each monthly Calculate with the module and period.
    std::function<void(int module, int period)> afterCalculate;

    ModuleCode code() const override { return parseModuleCode(code_).value_or(ModuleCode::None); }
    int Find(int module) const override { return modules.count(module) ? 1 : 0; }
    int Exists(int module) const override { return modules.count(module) ? 1 : 0; }
    int GetCount() const override { return static_cast<int>(modules.size()); }
    int NextNumber() const override { return modules.empty() ? 1 : modules.rbegin()->first + 1; }
    FixedText GetName(int) const override { return FixedText(20); }
    FixedText GetMenuString(int) const override { return FixedText(48); }
    int MsgModule(int) override { return 1; }
    int Read(int module, std::string_view, std::optional<int>) override {
        modules[module];
        return 1;
    }
    int Write(int) override { return 1; }
    int Save(int, int) override { return 1; }
    int IsChanged(int) override { return 0; }
    int CanDelete(int) override { return 1; }
    int Delete(int module) override { return modules.erase(module) ? 1 : 0; }
    int DeleteAll() override {
        modules.clear();
        return 1;
    }
    int AddOutflow(int, int, std::string_view) override { return 1; }
    int DelOutflow(int, int) override { return 1; }

    int Reset() override {
        log_.push_back(code_ + " Reset");
        storages_.clear();
        return 1;
    }
    int Check(int module, std::optional<std::string_view> report) override {
        log_.push_back(code_ + " Check " + std::to_string(module) + " " +
                       (report ? std::string(*report) : std::string("-")));
        auto it = modules.find(module);
        return it == modules.end() ? 0 : it->second.checkResult;
    }
    int CheckAll(std::optional<std::string_view>) override { return 1; }

    int Calculate(int module, int period) override {
        log_.push_back(code_ + " " + std::to_string(module) + " p" + std::to_string(period));
        Module& m = modules.at(module);
        int result = 1;
        if (m.failAt == period) {
            result = 0;
        } else {
            const float in = m.inflow > 0 ? net_.rt.RT_GetValue(m.inflow, period) : 0.0f;
            const float out = in + m.add + static_cast<float>(period) / 100.0f;
            if (m.outflow > 0) net_.rt.RT_SetValue(m.outflow, period, out);
            storages_[module][period] = out * 10.0f;
        }
        if (afterCalculate) afterCalculate(module, period);
        return result;
    }
    int CalculateWholePeriod(int module, const ProgressReport& progress) override {
        log_.push_back(code_ + " " + std::to_string(module) + " whole");
        const Module& m = modules.at(module);
        if (wholePeriodResult >= 1 && m.outflow > 0) {
            for (int p = 1; p <= svc_.sg.SG_GetNPeriods(); ++p)
                net_.rt.RT_SetValue(m.outflow, p, m.add + static_cast<float>(p) / 100.0f);
        }
        if (progress) progress(100);
        return wholePeriodResult;
    }
    int WriteSErr() override {
        log_.push_back(code_ + " WriteSErr");
        for (const auto& [number, m] : modules) {
            if (m.failures == std::array<int, 4>{}) continue;
            svc_.es.ES_Clear();
            svc_.es.ES_AddString("\r\n" + code_ + " module", 0);
            svc_.es.ES_AddInteger(number, 1);
            svc_.er.ES_WriteEF();
            for (int k = 0; k < 4; ++k) {
                if (m.failures[static_cast<std::size_t>(k)] == 0) continue;
                svc_.es.ES_Clear();
                svc_.es.ES_AddString("At least", 0);
                svc_.es.ES_AddInteger(m.failures[static_cast<std::size_t>(k)], 1);
                svc_.es.ES_AddString("failure(s) of kind", 1);
                svc_.es.ES_AddInteger(k + 1, 1);
                svc_.er.ES_WriteEF();
            }
            svc_.es.ES_Clear();
        }
        return 1;
    }
    // The reservoir line: the storages of periods p-11..p.
    int WriteSE(int unitNumber, int module, int period) override {
        log_.push_back(code_ + " WriteSE " + std::to_string(module) + " p" + std::to_string(period));
        if (unitNumber < 1) return 0;
        if (!modules.count(module) || period < 12 || period > kMaxPeriods) return 1;
        UnitFile* file = svc_.units.file(unitNumber);
        if (file == nullptr) return 1;
        std::array<float, 12> values{};
        for (int k = 0; k < 12; ++k) values[static_cast<std::size_t>(k)] = storages_[module][period - 11 + k];
        file->writeLine(fortran::Format("(1X,'RV',I4,1X,'Q',12F7.2)")(module, values));
        return 1;
    }

    int PrintAll() override { return 1; }
    int Print(int) override { return 1; }
    int PrintM(int, int) override { return 1; }
    int ShowAll() override { return 1; }
    int Edit(std::optional<int>, std::optional<char>) override { return 0; }

private:
    std::string code_;
    Services& svc_;
    NetworkModel& net_;
    std::vector<std::string>& log_;
    std::map<int, std::map<int, float>> storages_;
};

class DriverFixture : public test::ServicesFixture {
protected:
    DriverFixture() : ServicesFixture({.resources = true, .statusParts = 3}) {
        for (FakeFamily* f : {&ru, &cr, &rr, &rv}) families.add(*f);
        net.families = &families;
    }

    // A network named `name` with its folders in the test's folder and a
    // simulation period.
    void network(int start, int end, std::string_view name = "H1") {
        ASSERT_EQ(sv.sg.SG_SetNetName(name), 1);
        ASSERT_EQ(sv.sg.SG_SetOutDir(dir.string() + "/"), 1);
        ASSERT_EQ(sv.sg.SG_SetInDir(dir.string() + "/"), 1);
        ASSERT_EQ(sv.sg.SG_SetStartYear(start), 1);
        ASSERT_EQ(sv.sg.SG_SetEndYear(end), 1);
    }
    // A module in the list and in its (stand-in) family.
    FakeFamily::Module& module(std::string_view code, int number, std::string_view flag = "Y") {
        EXPECT_EQ(net.list.SY_AddMR(code, number), 1);
        const int i = net.list.moduleCount();
        net.list.setModule(i, code, number, flag);
        FakeFamily& f = family(code);
        return f.modules[number];
    }
    FakeFamily& family(std::string_view code) {
        if (code == "RU") return ru;
        if (code == "CR") return cr;
        if (code == "RR") return rr;
        return rv;
    }
    // A route between two modules ("ZM" 0 for the zero module).
    void route(int number, std::string_view upCode, int up, std::string_view dnCode, int dn) {
        ASSERT_EQ(net.rt.RT_Read(number, " "), 1);
        ASSERT_EQ(net.rt.RT_SetNUP(number, up, upCode), 1);
        ASSERT_EQ(net.rt.RT_SetNDN(number, dn, dnCode), 1);
        kit.clearTranscript();  // the status texts of the read
    }
    void element(std::string_view code, int number) { ASSERT_EQ(net.list.SY_AddSE(code, number), 1); }

    // The calls of the families since the last look, and those of one kind.
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // The transcript lines that are not the progress display of the months.
    std::vector<std::string> withoutProgress() const {
        std::vector<std::string> out;
        for (const std::string& line : kit.transcript()) {
            if (line.rfind("dialog 129 set 0/1093", 0) == 0 || line.rfind("dialog 129 set 0/1095", 0) == 0) continue;
            out.push_back(line);
        }
        return out;
    }
    int count(std::string_view prefix) const { return static_cast<int>(linesOf(prefix).size()); }

    // A whole run through the driver's plain loop.
    int calculate() { return SimulationDriver(sv, net).SY_Calculate(); }

    NetworkModel net{sv};
    std::vector<std::string> log;
    FakeFamily ru{"RU", sv, net, log};
    FakeFamily cr{"CR", sv, net, log};
    FakeFamily rr{"RR", sv, net, log};
    FakeFamily rv{"RV", sv, net, log};
    ModuleFamilies families;
};

}  // namespace qavo::drivertest
