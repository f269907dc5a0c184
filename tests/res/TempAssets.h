/*
 * Gives each test its own assets root in the system temp folder, named by process id and the
 * current test. It is cleared on construction and removed on destruction. The writers create
 * parent folders before writing a PNG, a text file or a copy. Copying is deleted so that only one
 * object removes the folder.
 */
#pragma once
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace wirl::test {

// A throw-away assets root for one test, removed again afterwards.
class TempAssets {
public:
    TempAssets() {
        // info is null when no test is running, and then the name holds only the process id.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "wirl_res_" + std::to_string(::getpid());
        if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
        root_ = std::filesystem::temp_directory_path() / name;
        // Leftovers from an earlier run with the same name are cleared first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ignored;
        // The error_code form keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes a plain PNG of the given size under root / relative.
    void writePng(const std::filesystem::path& relative, unsigned width, unsigned height) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        sf::Image image;
        image.create(width, height, sf::Color(30, 80, 230));
        // ASSERT_TRUE here returns only from writePng, but the test is still marked as failed.
        ASSERT_TRUE(image.saveToFile(file.string())) << file;
    }

    void writeText(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    void copyFile(const std::filesystem::path& from, const std::filesystem::path& relative) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(from, file, std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};

} // namespace wirl::test
