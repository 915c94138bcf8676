// The working folder of a test for as long as it lives, the old one back
// afterwards: for a test whose program writes where it stands.
#pragma once

#include <filesystem>
#include <system_error>

namespace qavo::test {

class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace qavo::test
