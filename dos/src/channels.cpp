// The files of QAVO90 by channel number.

#include "dos/channels.h"

#include <filesystem>
#include <system_error>

namespace qavo::dos {

namespace fs = std::filesystem;

namespace {

constexpr char kCtrlZ = '\x1a';

// A temporary name beside the target that no file has.
std::string temporaryFor(const std::string& target) {
    for (int k = 0;; ++k) {
        std::string name = target + ".tmp" + (k == 0 ? std::string() : std::to_string(k));
        std::error_code ec;
        if (!fs::exists(hostPath(name), ec)) return name;
    }
}

}  // namespace

Channels::~Channels() { closeAll(); }

bool Channels::exists(std::string_view name) const { return findExistingFile(name).has_value(); }

bool Channels::openRead(int unit, std::string_view name) {
    if (!units_.openRead(unit, name)) return false;
    ended_[unit] = false;
    return true;
}

bool Channels::openWrite(int unit, std::string_view name) {
    if (units_.isOpen(unit) || units_.unitOf(name)) return false;
    Output out{std::string(name), temporaryFor(std::string(name)), false};
    if (!units_.create(unit, out.temporary)) return false;
    outputs_[unit] = std::move(out);
    return true;
}

bool Channels::createNow(int unit, std::string_view name) { return units_.create(unit, name); }

bool Channels::readLine(int unit, std::string& line) {
    UnitFile* f = units_.file(unit);
    if (f == nullptr || ended_[unit] || !f->readLine(line)) return false;
    const std::size_t z = line.find(kCtrlZ);
    if (z == std::string::npos) return true;
    ended_[unit] = true;
    if (z == 0) return false;
    line.resize(z);
    return true;
}

fortran::ListReader Channels::reader(int unit) {
    return fortran::ListReader([this, unit](std::string& line) { return readLine(unit, line); });
}

void Channels::writeLine(int unit, std::string_view text) {
    UnitFile* f = units_.file(unit);
    const auto it = outputs_.find(unit);
    if (f == nullptr || it == outputs_.end()) return;
    if (!f->writeLine(text)) it->second.failed = true;
}

std::string Channels::target(int unit) const {
    const auto it = outputs_.find(unit);
    return it == outputs_.end() ? std::string() : it->second.target;
}

bool Channels::close(int unit) {
    ended_.erase(unit);
    const auto it = outputs_.find(unit);
    if (it == outputs_.end()) return units_.close(unit);

    Output out = std::move(it->second);
    outputs_.erase(it);
    bool ok = units_.close(unit) && !out.failed;
    std::error_code ec;
    const fs::path temporary = hostPath(out.temporary);
    if (ok) {
        // A file known under the name in another case gives way to the file
        // under the name as given.
        const fs::path given = hostPath(out.target);
        if (const auto existing = findExistingFile(out.target); existing && *existing != given) {
            fs::remove(*existing, ec);
        }
        fs::rename(temporary, given, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temporary, ec);
    return ok;
}

std::vector<std::string> Channels::closeAll() {
    std::vector<std::string> failed;
    std::vector<int> open;
    for (const auto& [unit, out] : outputs_) open.push_back(unit);
    for (int unit : open) {
        const std::string name = outputs_[unit].target;
        if (!close(unit)) failed.push_back(name);
    }
    units_.closeAll();
    ended_.clear();
    return failed;
}

}  // namespace qavo::dos
