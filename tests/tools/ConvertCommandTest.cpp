// vantora convert: a kept .CAI image into the IGC file the download writes;
// broken, truncated and missing images end with a message and status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "logger/IgcConversion.h"
#include "platform/Files.h"
#include "tests/logger/LogImageSamples.h"
#include "tests/support/IgcParserCheck.h"

namespace {

// Runs the built vantora binary's convert command through a shell and checks its exit status, its
// messages and the IGC file it writes. Each test gets its own temporary folder. Images are built
// from sample fix records and written there, and the output is compared with ConvertLogToIgc on
// the same image. Status 1 marks bad or unreadable images and 2 a wrong command line.
struct Outcome {
    // Stays -1 unless Run reports a status.
    int status = -1;
    std::string output;
};

Outcome Convert(const std::string& arguments) {
    Outcome r;
    // Paths are single-quoted for the shell, and stderr joins stdout so error messages can be
    // searched in output.
    r.output = igccheck::Run("'" + std::string(VANTORA_BINARY) + "' convert " + arguments + " 2>&1", &r.status);
    return r;
}

class ConvertCommand : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantora-convert-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomically(folder + "/" + name, bytes, platform::PathKind::Host));
    }
    std::string Read(const std::string& name) {
        // A missing file reads as <missing>, which lets a test check that no output was written.
        return platform::ReadWholeFile(folder + "/" + name, platform::PathKind::Host).value_or("<missing>");
    }
    std::string folder;
};

TEST_F(ConvertCommand, KeptImageGivesTheSameIgcFile) {
    std::string log;
    // Thirty fixes, the latitude rising by 0.001 per fix at a fixed longitude.
    for (int i = 0; i < 30; ++i) log += EncodeFixRecord(SampleFix(i, 47.5f + 0.001f * i, 8.25f));
    const LogImage image = SampleImage(log);
    Write("6E9C9IX1.CAI", std::string(image.bytes.begin(), image.bytes.end()));
    Outcome run = Convert("'" + folder + "/6E9C9IX1.CAI'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read("6E9C9IX1.IGC"), ConvertLogToIgc(image)) << "next to the image by default";
    run = Convert("'" + folder + "/6E9C9IX1.CAI' -o '" + folder + "/other.igc'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read("other.igc"), ConvertLogToIgc(image));
}

TEST_F(ConvertCommand, BrokenInputEndsWithItsMessageAndNoFile) {
    std::string log = EncodeFixRecord(SampleFix(0, 47.5f, 8.25f));
    const LogImage image = SampleImage(log);
    const std::string good(image.bytes.begin(), image.bytes.end());
    // Cutting the last 10 bytes makes a truncated image.
    Write("cut.CAI", good.substr(0, good.size() - 10));
    Write("text.CAI", "AXXXABC FLIGHT:1\r\nHFDTE160701\r\n");
    const struct {
        const char* legend;
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"truncated image", "'" + folder + "/cut.CAI'", 1, "truncated log image"},
        {"not an image", "'" + folder + "/text.CAI'", 1, "not a GPS-NAV log image"},
        {"missing file", "'" + folder + "/none.CAI'", 1, "cannot read"},
        {"no file named", "", 2, "usage: vantora convert"},
        {"unknown option", "--fast x.CAI", 2, "unexpected argument '--fast'"},
        {"-o without a file", "x.CAI -o", 2, "unexpected argument '-o'"},
    };
    for (const auto& c : cases) {
        const Outcome run = Convert(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.legend << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.legend << ": " << run.output;
    }
    // The truncated image leaves no IGC file behind.
    EXPECT_EQ(Read("cut.IGC"), "<missing>");
    // --help exits 0, unlike the usage error of a bare convert.
    EXPECT_EQ(Convert("--help").status, 0);
}

}  // namespace
