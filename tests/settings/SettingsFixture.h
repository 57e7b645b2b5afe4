/*
 * Gives each test its own temporary data root. SetUp creates a directory under /tmp, points the
 * platform layer's data root at it and reloads the registry; TearDown deletes the directory and
 * everything written inside. The helpers write device files through HostPath and read them back,
 * showing "<missing>" when a file is absent. They set registry values under the Software\CRV\VTRX
 * key one at a time, or rewrite Registry.txt whole and reload it. Every path hangs off root, so
 * the helpers only work after SetUp has run.
 */
#pragma once
// A fresh data root (memory, optional storage card, registry file) per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Registry.h"

struct SettingsFixture : ::testing::Test {
    std::string root;

    void SetUp() override {
        char pattern[] = "/tmp/vantora-settings-XXXXXX";
        // mkdtemp fills in the XXXXXX of pattern in place, so pattern then names the created
        // directory; a failure ends SetUp before root is set.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
        platform::ReloadRegistry();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec instead of throwing from
        // TearDown.
        std::filesystem::remove_all(root, ec);
    }
    void MakeCard() const { std::filesystem::create_directories(root + "/Storage Card"); }
    // Writes a device file whose lines are the given values, each ",\r\n".
    void WriteValues(const std::string& devicePath, const std::vector<std::string>& values) const {
        std::string text;
        for (const std::string& v : values) text += v + ",\r\n";
        WriteRaw(devicePath, text);
    }
    void WriteRaw(const std::string& devicePath, const std::string& text) const {
        std::string host = platform::HostPath(devicePath);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << text;
    }
    std::string Read(const std::string& devicePath) const {
        return platform::ReadWholeFile(devicePath).value_or("<missing>");
    }
    void SetRegistry(const std::string& name, const std::string& value) const {
        ASSERT_TRUE(platform::WriteRegistryValue("Software\\CRV\\VTRX", name, value));
    }
    // Replaces the whole registry at once (one write instead of one per value).
    void ReplaceRegistry(const std::vector<std::pair<std::string, std::string>>& values) const {
        platform::Registry registry(root + "/Registry.txt");
        std::string text = "[Software\\CRV\\VTRX]\n";
        for (const auto& [name, value] : values) text += name + "=" + value + "\n";
        registry.Parse(text);
        std::ofstream(root + "/Registry.txt", std::ios::binary) << registry.Serialise();
        platform::ReloadRegistry();
    }
};
