// The files of QAVO90 by channel number.

#include "dos/channels.h"

namespace qavo::dos {

namespace {

// Keeps files under unit numbers and adds two records to the unit table: which units have reached
// a Ctrl-Z, and the names of those opened through openWrite. A Ctrl-Z ends the text even if more
// bytes follow, and writeLine serves only units in the second record. Closing a unit drops both.
constexpr char kCtrlZ = '\x1a';

}  // namespace

Channels::~Channels() { closeAll(); }

bool Channels::exists(std::string_view name) const { return findExistingFile(name).has_value(); }

bool Channels::openRead(int unit, std::string_view name) {
    if (!units_.openRead(unit, name)) return false;
    ended_[unit] = false;
    return true;
}

bool Channels::openWrite(int unit, std::string_view name) {
    if (!units_.openReplacing(unit, name, false)) return false;
    targets_[unit] = std::string(name);
    return true;
}

bool Channels::createNow(int unit, std::string_view name) { return units_.create(unit, name); }

bool Channels::readLine(int unit, std::string& line) {
    UnitFile* f = units_.file(unit);
    if (f == nullptr || ended_[unit] || !f->readLine(line)) return false;
    const std::size_t z = line.find(kCtrlZ);
    if (z == std::string::npos) return true;
    // The mark makes later calls fail too: "AB", Ctrl-Z, "CD" yields "AB" and then the end.
    ended_[unit] = true;
    if (z == 0) return false;
    line.resize(z);
    return true;
}

fortran::ListReader Channels::reader(int unit) {
    // The reader calls back into this object, which must outlive it.
    return fortran::ListReader([this, unit](std::string& line) { return readLine(unit, line); });
}

void Channels::writeLine(int unit, std::string_view text) {
    UnitFile* f = units_.file(unit);
    // A failed write is kept by the file: its close then fails.
    if (f != nullptr && targets_.count(unit) != 0) f->writeLine(text);
}

std::string Channels::target(int unit) const {
    const auto it = targets_.find(unit);
    return it == targets_.end() ? std::string() : it->second;
}

bool Channels::close(int unit) {
    ended_.erase(unit);
    targets_.erase(unit);
    return units_.close(unit);
}

std::vector<std::string> Channels::closeAll() {
    std::vector<std::string> failed;
    std::vector<int> open;
    // Numbers are collected first because close erases from targets_, which would break the
    // running loop.
    for (const auto& [unit, target] : targets_) open.push_back(unit);
    for (int unit : open) {
        const std::string name = targets_[unit];
        if (!close(unit)) failed.push_back(name);
    }
    // Closes what is left, such as units opened for reading; these do not enter the list of
    // failures.
    units_.closeAll();
    ended_.clear();
    return failed;
}

}  // namespace qavo::dos
