// orvan-fx run as a user runs it, from the tests: its arguments, standard input through a pipe
// or from a file, an optional limit on its address space, and what it printed and returned.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace fxtest {

struct Outcome {
    int status = -1;
    std::string out, err;
};

struct Input {
    std::vector<std::uint8_t> bytes;
    // Standard input is this file instead of a pipe, when given.
    std::string file;
    // The address space is limited, as `ulimit -v` does, to what the tool has mapped once it
    // waits for its input, plus this many MiB; a sanitiser's reservations are thereby left out.
    int limitMiB = -1;
    // The processes its user may have (RLIMIT_NPROC), set once it runs as that user.
    int processes = -1;
};

std::string Slurp(const std::string& path);
// Writes all of `bytes`; false when the reader went before taking them all.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes);
// A 24-bit file of w x h random pixels.
std::vector<std::uint8_t> SampleFile(std::int32_t w, std::int32_t h, std::uint32_t seed);
// The file that the editor saves after it opens `file` and blurs it.
std::vector<std::uint8_t> Blurred(const std::vector<std::uint8_t>& file);

class OrvanFx : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs orvan-fx with standard output and error kept in files; `input`, when given, goes to
    // standard input through a pipe. With `tool` false the first argument is the program to run.
    Outcome Fx(std::vector<std::string> args, const Input* input = nullptr, bool tool = true) const;
    // From now on (`on`) or no longer, orvan-fx runs as a user whom the permission bits bind:
    // for root, as nobody, from a copy of the tool that nobody may run; false when that cannot be.
    bool RunUnprivileged(bool on);
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const { folder_.Write(name, bytes); }

    testpix::TempFolder folder_{"orvan-fx-test"};

private:
    std::string program_ = ORVAN_FX;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool switchUser_ = false;
};

}  // namespace fxtest
