// orvan-fx's batch over a list of names: read from a file or standard input, NUL-separated or a
// line each, any bytes in a name; the report for scripts; reruns that skip what is done; shards
// that split a list; outputs kept in the tree of their inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "batch_report.h"
#include "fx_fixture.h"
#include "shard.h"
#include "support/pixels.h"

namespace {

namespace fs = std::filesystem;
using namespace fxtest;

using BatchList = OrvanFx;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The files under `folder`, by their path below it, and what each holds.
std::map<std::string, std::vector<std::uint8_t>> Tree(const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = testpix::ReadFile(entry.path().string());
    return files;
}

class Lists : public BatchList {
protected:
    // Three folders, each with a file of the same name, one of them not UTF-8.
    void SetUp() override {
        BatchList::SetUp();
        for (const char* folder : {"in/a", "in/b", "in/c/d"}) fs::create_directories(Path(folder));
        names_ = {"in/a/x.bmp", "in/b/x.bmp", "in/c/d/x.bmp", "in/a/\xff\xfe y.bmp", "in/b/line.bmp"};
        for (std::size_t i = 0; i < names_.size(); ++i) Write(names_[i], SampleFile(5, 4, std::uint32_t(i)));
    }
    std::string ListOf(char delimiter) const {
        std::string list;
        for (const std::string& name : names_) list += Path(name) + delimiter;
        return list;
    }
    std::vector<std::string> names_;
};

// The same list, a name a line from a file and NUL-separated from standard input, with empty
// names among them: each file's output lands at its path below the root, as its one-file form
// makes it, and nothing else is written.
TEST_F(Lists, EachListedFileComesOutAtItsPathBelowTheRoot) {
    std::map<std::string, std::vector<std::uint8_t>> expected;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        ASSERT_EQ(Fx({Path(names_[i]), Path("single.bmp"), "blur"}).status, 0);
        expected[names_[i].substr(3)] = testpix::ReadFile(Path("single.bmp"));
    }
    for (char delimiter : {'\n', '\0'}) {
        SCOPED_TRACE(delimiter == '\n' ? "lines" : "NUL");
        fs::remove_all(Path("out"));
        fs::create_directory(Path("out"));
        const std::string list = std::string(1, delimiter) + ListOf(delimiter) + delimiter;
        Input input;
        std::vector<std::string> args = {"--out-dir", Path("out"), "--keep-tree", Path("in"), "blur"};
        if (delimiter == '\n') {
            std::ofstream(Path("list"), std::ios::binary) << list;
            args.insert(args.end(), {"--files-from", Path("list")});
        } else {
            input.bytes.assign(list.begin(), list.end());
            args.insert(args.end(), {"--files-from", "-", "-0"});
        }
        const Outcome run = Fx(args, &input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Tree(Path("out")), expected);
    }
}

// A line for each file as it ends, with what it was and how it ended, and a summary at the end;
// a name that is not UTF-8 comes back byte for byte from its escapes.
TEST_F(Lists, TheReportHasALineForEveryFileAndASummary) {
    fs::create_directory(Path("out"));
    names_.push_back("in/missing.bmp");
    const std::string bytes = std::to_string(SampleFile(5, 4, 0).size());
    std::ofstream(Path("list"), std::ios::binary) << ListOf('\n');
    const Outcome run = Fx({"--out-dir", Path("out"), "--keep-tree", Path("in"), "--keep-going", "--report", "-", "--jobs", "2",
                            "blur", "--files-from", Path("list")});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), names_.size() + 1) << run.out;
    std::set<std::string> inputs;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto start = line.find("{\"input\":\"") + 10;
        inputs.insert(line.substr(start, line.find('"', start) - start));
        if (line.find("missing") != std::string::npos) {
            EXPECT_NE(line.find("\"status\":1,\"message\":\"orvan-fx: " + Path("in/missing.bmp") + ": "), std::string::npos) << line;
            EXPECT_NE(line.find("\"bytes_in\":0,\"bytes_out\":0,"), std::string::npos) << line;
        } else {
            EXPECT_NE(line.find("\"status\":0,\"message\":\"\",\"bytes_in\":" + bytes + ",\"bytes_out\":" + bytes + ",\"ms\":"), std::string::npos) << line;
            EXPECT_NE(line.find(",\"skipped\":false}"), std::string::npos) << line;
        }
    }
    std::set<std::string> expected;
    for (const std::string& name : names_) {
        std::string escaped = JsonString(Path(name));
        expected.insert(escaped.substr(1, escaped.size() - 2));
    }
    EXPECT_EQ(inputs, expected);
    EXPECT_TRUE(expected.count(Path("in/a/") + "\\udcff\\udcfe y.bmp")) << run.out;
    EXPECT_EQ(lines.back().rfind("{\"summary\":true,\"files\":6,\"failed\":1,\"skipped\":0,\"not_started\":0,\"status\":1,\"signal\":0,\"ms\":", 0), 0u)
        << lines.back();
}

TEST(JsonString, EscapesWhatJsonMustAndEachByteThatIsNotUtf8) {
    const struct {
        std::string bytes, json;
    } cases[] = {
        {"plain/name.bmp", "\"plain/name.bmp\""},
        {"q\"b\\\n\t\x01\x7f", "\"q\\\"b\\\\\\n\\t\\u0001\\u007f\""},
        {"写真.bmp", "\"写真.bmp\""},
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        // A lone byte, a cut sequence, an overlong form, an encoded surrogate, past U+10FFFF.
        {"\x80", "\"\\udc80\""},
        {"\xe5\x86", "\"\\udce5\\udc86\""},
        {"\xc0\xaf", "\"\\udcc0\\udcaf\""},
        {"\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},
        {"\xf4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json);
}

// A rerun after some outputs went missing makes only those, and tells the rest as skipped.
TEST_F(Lists, ARerunWithSkipExistingDoesOnlyWhatIsLeft) {
    fs::create_directory(Path("out"));
    std::ofstream(Path("list"), std::ios::binary) << ListOf('\n');
    const std::vector<std::string> args = {"--out-dir", Path("out"), "--keep-tree", Path("in"), "--skip-existing", "--report", "-",
                                           "negative", "--files-from", Path("list")};
    ASSERT_EQ(Fx(args).status, 0);
    const auto done = Tree(Path("out"));
    ASSERT_EQ(done.size(), names_.size());
    fs::remove(Path("out/b/x.bmp"));
    // An output that is there is left as it is, whatever it holds.
    std::ofstream(Path("out/a/x.bmp")) << "kept";
    const Outcome rerun = Fx(args);
    const std::string bytes = std::to_string(SampleFile(5, 4, 0).size());
    EXPECT_EQ(rerun.status, 0) << rerun.err;
    auto expected = done;
    expected["a/x.bmp"] = {'k', 'e', 'p', 't'};
    EXPECT_EQ(Tree(Path("out")), expected);
    const std::vector<std::string> lines = Lines(rerun.out);
    ASSERT_EQ(lines.size(), names_.size() + 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"skipped\":true") != std::string::npos; }),
              std::ptrdiff_t(names_.size() - 1));
    EXPECT_NE(rerun.out.find("\"output\":" + JsonString(Path("out/b/x.bmp")) + ",\"status\":0,\"message\":\"\",\"bytes_in\":" + bytes + ",\"bytes_out\":" + bytes + ","),
              std::string::npos)
        << rerun.out;
    EXPECT_NE(lines.back().find("\"skipped\":4"), std::string::npos) << lines.back();
}

// Shards of the list, run with the list in other orders, do disjoint work that covers it.
TEST_F(Lists, ShardsSplitTheListWhateverItsOrder) {
    const auto whole = [&] {
        fs::remove_all(Path("out"));
        fs::create_directory(Path("out"));
        std::ofstream(Path("list"), std::ios::binary) << ListOf('\n');
        EXPECT_EQ(Fx({"--out-dir", Path("out"), "--keep-tree", Path("in"), "mirror", "--files-from", Path("list")}).status, 0);
        return Tree(Path("out"));
    }();
    ASSERT_EQ(whole.size(), names_.size());
    for (std::uint32_t count : {1u, 2u, 3u}) {
        SCOPED_TRACE(count);
        fs::remove_all(Path("out"));
        fs::create_directory(Path("out"));
        std::size_t made = 0;
        for (std::uint32_t index = 0; index < count; ++index) {
            std::rotate(names_.begin(), names_.begin() + 1, names_.end());
            std::ofstream(Path("list"), std::ios::binary) << ListOf('\n');
            const std::string shard = std::to_string(index) + "/" + std::to_string(count);
            const Outcome run = Fx({"--out-dir", Path("out"), "--keep-tree", Path("in"), "--shard", shard, "--report", "-", "mirror",
                                    "--files-from", Path("list")});
            EXPECT_EQ(run.status, 0) << run.err;
            made += Lines(run.out).size() - 1;
        }
        EXPECT_EQ(made, names_.size());
        EXPECT_EQ(Tree(Path("out")), whole);
    }
}

TEST(Shard, EveryNameFallsToExactlyOneShardAndTheyShareTheWork) {
    for (std::uint32_t count : {1u, 2u, 7u, 64u}) {
        std::vector<std::size_t> sizes(count, 0);
        for (int i = 0; i < 20000; ++i) {
            const std::string name = "photos/" + std::to_string(i) + ".bmp";
            std::size_t owners = 0;
            for (std::uint32_t index = 0; index < count; ++index)
                if (InShard(name, {index, count})) ++owners, ++sizes[index];
            ASSERT_EQ(owners, 1u) << name;
        }
        for (std::size_t size : sizes) EXPECT_NEAR(double(size), 20000.0 / count, 20000.0 / count * 0.2) << count;
    }
    Shard shard;
    for (const char* wrong : {"", "1", "2/2", "0/0", "-1/2", "a/b", "1/2/3", "0/9999999999"}) EXPECT_FALSE(ParseShard(wrong, shard)) << wrong;
    ASSERT_TRUE(ParseShard("3/8", shard));
    EXPECT_EQ(shard.index, 3u);
    EXPECT_EQ(shard.count, 8u);
}

// Names of a list are checked as they come: one outside the root, one that climbs out of it,
// one that is its own output and standard input are each a usage error of their own, and the
// other files go on.
TEST_F(Lists, ListedNamesThatCannotBeWorkedAreToldOneByOne) {
    fs::create_directory(Path("out"));
    Write("elsewhere.bmp", SampleFile(3, 3, 9));
    const std::string list = Path("elsewhere.bmp") + "\n" + Path("in/a/../../elsewhere.bmp") + "\n-\n" + Path("in/a/x.bmp") + "\n";
    std::ofstream(Path("list"), std::ios::binary) << list;
    const Outcome run = Fx({"--out-dir", Path("out"), "--keep-tree", Path("in"), "--keep-going", "blur", "--files-from", Path("list")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(Path("elsewhere.bmp") + " は --keep-tree の"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(Path("in/a/../../elsewhere.bmp") + " は --keep-tree の"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("標準入力"), std::string::npos) << run.err;
    EXPECT_EQ(Tree(Path("out")).size(), 1u);
    EXPECT_TRUE(fs::exists(Path("out/a/x.bmp")));

    std::ofstream(Path("list"), std::ios::binary) << Path("in/a/x.bmp") << "\n";
    const Outcome itself = Fx({"--out-dir", Path("in/a"), "blur", "--files-from", Path("list")});
    EXPECT_EQ(itself.status, 2);
    EXPECT_NE(itself.err.find("--in-place"), std::string::npos) << itself.err;
    EXPECT_EQ(testpix::ReadFile(Path("in/a/x.bmp")), SampleFile(5, 4, 0));
}

TEST_F(Lists, OptionsThatDoNotGoTogetherAreUsageErrors) {
    std::ofstream(Path("list")) << Path("in/a/x.bmp") << "\n";
    const std::string out = Path("out"), list = Path("list");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"a list and files", {"--out-dir", out, "--files-from", list, "--", Path("in/b/x.bmp")}, "--files-from"},
        {"NUL without a list", {"--out-dir", out, "-0", "--", Path("in/b/x.bmp")}, "-0"},
        {"a tree without a folder", {"--in-place", "--keep-tree", Path("in"), "--", Path("in/b/x.bmp")}, "--keep-tree"},
        {"skipping what is always there", {"--in-place", "--skip-existing", "--", Path("in/b/x.bmp")}, "--skip-existing"},
        {"a shard past the count", {"--out-dir", out, "--shard", "4/4", "--files-from", list}, "--shard"},
        {"a list that is missing", {"--out-dir", out, "--files-from", Path("nothing")}, "nothing"},
        {"a report that cannot be written", {"--out-dir", out, "--report", Path("no/report"), "--files-from", list}, "no/report"},
        {"arguments outside the root", {"--out-dir", out, "--keep-tree", Path("in/a"), "--", Path("in/b/x.bmp")}, "--keep-tree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Fx(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
