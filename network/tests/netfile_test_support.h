// The fixture of the network file and life cycle tests: the services fixture
// with the program's resources and a status bar of three parts, a data and a
// result folder in its folder, the network model, and module families that
// stand in for the real ones.
//
// A stand-in family reads module files of its own small layout, one item a
// line: "OUT r" makes route r an outflow of the module (created when it does
// not exist yet), "IN r" an inflow. It keeps a log of the calls the network
// model makes, and answers CanDelete and Save as the test sets it up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "resources/ids/network_dialogs.h"
#include "services/module_code.h"
#include "testing/services_fixture.h"

namespace qavo::netfiletest {

namespace fs = std::filesystem;

using kit::Step;
using kit::transcript::okBox;
using kit::transcript::question;

inline fs::path fixtures() { return fs::path(QAVO_TEST_DATA) / "network" / "netfile"; }

class FakeFamily : public ModuleFamilyOps {
public:
    FakeFamily(Services& svc, NetworkModel& net, std::string code, std::vector<std::string>& log)
        : svc_(svc), net_(net), code_(std::move(code)), log_(log) {}

    struct Module {
        std::string file;
        int changed = 0;
        std::vector<int> outflows;
        std::vector<int> inflows;
    };
    std::map<int, Module> modules;
    // What CanDelete answers for a changed module (as after the save question).
    int canDeleteChanged = 1;

    ModuleCode code() const override { return parseModuleCode(code_).value_or(ModuleCode::None); }
    int Find(int m) const override { return modules.count(m) != 0 ? position(m) : 0; }
    int Exists(int m) const override { return modules.count(m) != 0 ? 1 : 0; }
    int GetCount() const override { return static_cast<int>(modules.size()); }
    int NextNumber() const override { return modules.empty() ? 1 : modules.rbegin()->first + 1; }
    FixedText GetName(int) const override { return FixedText(20); }
    FixedText GetMenuString(int) const override { return FixedText(48); }
    int MsgModule(int) override { return 1; }

    int Read(int m, std::string_view fileName, std::optional<int> createOnly) override {
        log_.push_back(code_ + " Read " + std::to_string(m) + (createOnly ? " create-only" : ""));
        if (modules.count(m) != 0) return 0;
        std::string name(FixedText(100, fileName).trimmed());
        if (name.empty()) {
            FixedText mfn(100);
            svc_.files.MakeMFN(mfn, svc_.sg.SG_GetNetName().view(), code_, m, ".DAT");
            svc_.files.MakePath(mfn, svc_.sg.SG_GetInDir().view());
            name = mfn.trimmed();
        }
        const auto found = findExistingFile(name);
        if (!found) return 0;
        std::istringstream in(test::readPath(*found));
        std::string word;
        int route = 0;
        Module module{name, 0, {}, {}};
        while (in >> word >> route) {
            if (net_.rt.RT_Exists(route) == 0) net_.rt.RT_Read(route, " ");
            if (word == "OUT" && net_.rt.RT_SetNUP(route, m, code_) == 1) module.outflows.push_back(route);
            if (word == "IN" && net_.rt.RT_SetNDN(route, m, code_) == 1) module.inflows.push_back(route);
        }
        modules[m] = module;
        return 1;
    }
    int Write(int m) override {
        log_.push_back(code_ + " Write " + std::to_string(m));
        return 1;
    }
    int Save(int m, int ask) override {
        log_.push_back(code_ + " Save " + std::to_string(m) + " ask " + std::to_string(ask));
        return 1;
    }
    int IsChanged(int m) override { return modules.count(m) != 0 ? modules[m].changed : 0; }
    int CanDelete(int m) override {
        log_.push_back(code_ + " CanDelete " + std::to_string(m));
        return IsChanged(m) != 0 ? canDeleteChanged : 1;
    }
    // Deleting a module detaches its routes, as the families do.
    int Delete(int m) override {
        if (modules.count(m) == 0) return 0;
        for (int r : modules[m].outflows) net_.rt.RT_SetNUP(r, -1, "  ");
        for (int r : modules[m].inflows) net_.rt.RT_SetNDN(r, -1, "  ");
        modules.erase(m);
        return 1;
    }
    int DeleteAll() override {
        log_.push_back(code_ + " DeleteAll");
        while (!modules.empty()) Delete(modules.begin()->first);
        return 1;
    }
    int AddOutflow(int, int, std::string_view) override { return 0; }
    int DelOutflow(int, int) override { return 0; }
    int Reset() override { return 1; }
    int Check(int, std::optional<std::string_view>) override { return 1; }
    int CheckAll(std::optional<std::string_view>) override { return 1; }
    int PrintAll() override { return 1; }
    int Print(int) override { return 1; }
    int PrintM(int, int) override { return 1; }
    int ShowAll() override { return 1; }
    int Edit(std::optional<int>, std::optional<char>) override { return 0; }

private:
    int position(int m) const {
        int p = 1;
        for (const auto& [number, module] : modules) {
            if (number == m) return p;
            ++p;
        }
        return 0;
    }

    Services& svc_;
    NetworkModel& net_;
    std::string code_;
    std::vector<std::string>& log_;
};

class NetworkFileTest : public test::ServicesFixture {
protected:
    NetworkFileTest() : ServicesFixture({.resources = true, .statusParts = 3}) {
        fs::create_directory(dir / "data");
        fs::create_directory(dir / "results");
        for (const auto& e : fs::directory_iterator(fixtures() / "modules")) {
            fs::copy_file(e.path(), dir / "data" / e.path().filename());
        }
        for (const char* code : {"RU", "CR", "RR", "RV"}) {
            fakes.push_back(std::make_unique<FakeFamily>(sv, net, code, log));
            registry.add(*fakes.back());
        }
        net.families = &registry;
    }

    FakeFamily& family(std::string_view code) { return static_cast<FakeFamily&>(*registry.family(code)); }

    std::string data() const { return (dir / "data").string() + "/"; }
    std::string results() const { return (dir / "results").string() + "/"; }
    std::string inData(std::string_view name) const { return data() + std::string(name); }
    void writeData(std::string_view name, std::string_view content) const {
        writeFile("data/" + std::string(name), content);
    }

    // A fixture network file with the folder placeholders filled in.
    std::string expand(std::string_view fixture) const {
        return test::fillFolders(readPath(fixtures() / std::string(fixture)), data(), results());
    }
    // Copies a fixture network file into the data folder with its folders filled in.
    std::string install(std::string_view fixture, std::string_view as = {}) const {
        const std::string_view name = as.empty() ? fixture : as;
        writeData(name, expand(fixture));
        return inData(name);
    }

    // The header, set silently.
    void header(std::string_view name = "H1", int start = 1920, int end = 1924) {
        ASSERT_EQ(sv.sg.SG_SetNetName(name), 1);
        ASSERT_EQ(sv.sg.SG_SetInDir(data()), 1);
        ASSERT_EQ(sv.sg.SG_SetOutDir(results()), 1);
        ASSERT_EQ(sv.sg.SG_SetStartYear(start), 1);
        ASSERT_EQ(sv.sg.SG_SetEndYear(end), 1);
    }

    // The module list as module texts with their flags ("CR12:Y").
    std::vector<std::string> modules() const {
        std::vector<std::string> out;
        for (int i = 1; i <= net.list.moduleCount(); ++i) {
            out.push_back(net.list.SY_GetModString(i).trimmed() + ":" + net.list.module(i)->flag);
        }
        return out;
    }
    std::vector<std::string> elements() const {
        std::vector<std::string> out;
        for (int i = 1; i <= net.list.summaryCount(); ++i) out.push_back(net.list.SY_GetSEString(i).trimmed());
        return out;
    }
    // The routes in number order with their ends ("2 CR2>RV3").
    std::vector<std::string> routes() {
        std::vector<std::string> out;
        for (int k = 1; k <= net.rt.RT_GetCount(); ++k) {
            const int r = net.rt.RT_GetSortedNr(k);
            out.push_back(std::to_string(r) + " " + net.rt.RT_GetNUPString(r).trimmed() + ">" +
                          net.rt.RT_GetNDNString(r).trimmed());
        }
        return out;
    }
    // The confirmation of the header while a file is read: OK.
    static Step confirm() { return Step::push(dlg::kNetworkHeader, dlg::network_header::kOk); }

    NetworkModel net{sv};
    std::vector<std::string> log;
    std::vector<std::unique_ptr<FakeFamily>> fakes;
    ModuleFamilies registry;
};

}  // namespace qavo::netfiletest
