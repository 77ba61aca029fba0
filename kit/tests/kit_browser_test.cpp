// The kit's pages in a real browser: headless Chromium loads the annotated source and the
// warning listing from disk, and the page it rendered (its DOM) must show the findings,
// with a source line holding <script> and & shown as text.

#include <filesystem>

#include "gtest/gtest.h"
#include "kit/findings.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"

namespace {

const char kTagged[] =
    "/* <script>document.title = \"run\";</script> & &amp; */\n"
    "#include <stdlib.h>\n"
    "void keep(void) { char *p = malloc(3); }\n";

class KitBrowser : public testing::Test {
protected:
    void SetUp() override {
        chromium_ = FindOnPath("chromium");
        // The test is skipped, not failed, when no chromium is on the path.
        if (chromium_.empty()) GTEST_SKIP() << "chromium is not installed";
        source_ = kit_.WriteFile("project/src/tags.c", kTagged);
        // Every test runs the analysis anew, so the pages exist before RenderedDom loads them.
        const KitFixture::Result run = kit_.RunTavk({"ZAR", "-ip", "test", "-source", source_});
        ASSERT_EQ(run.run.status, 0u) << run.error;
    }

    /// The DOM of `page` after Chromium loaded and rendered it.
    std::string RenderedDom(const std::string& page) {
        // Chromium writes the DOM to its standard output, which is captured in dom.html. Its
        // profile goes in a folder under the fixture.
        const CapturedRun run = RunCaptured(
            chromium_,
            {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + kit_.Path("chromium"),
             "--dump-dom", "file://" + page},
            kit_.Root(), kit_.Path("dom.html"), kit_.Path("chromium.err"), 120000);
        // EXPECT, not ASSERT, so the DOM is still read and checked after a failed run.
        // chromium.err shows why Chromium failed.
        EXPECT_TRUE(run.started && !run.timedOut && run.status == 0)
            << ReadWholeFile(kit_.Path("chromium.err"));
        return ReadWholeFile(kit_.Path("dom.html"));
    }

    KitFixture kit_{"kit_browser"};
    std::string chromium_;
    std::string source_;
};

TEST_F(KitBrowser, AnnotatedSourceShowsTheFindingAndTheSourceAsText) {
    const std::string dom = RenderedDom(AnnotatedSourceName(kit_.Temp(), source_));
    // The title only stays as it is if the source's script never ran.
    EXPECT_NE(dom.find("<title>tags.c (annotated source)</title>"), std::string::npos)
        << "the source's script must not run";
    // No script element may be left in the rendered page at all.
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    // The source's "&amp;" must come out escaped once more as "&amp;amp;", and a bare "&" as
    // "&amp;".
    EXPECT_NE(dom.find("/* &lt;script&gt;document.title = \"run\";&lt;/script&gt; &amp; "
                       "&amp;amp; */"),
              std::string::npos)
        << dom;
    EXPECT_NE(dom.find("<td><b>[147]</b> error: Memory leak: p <i>memleak</i></td>"),
              std::string::npos)
        << dom;
}

TEST_F(KitBrowser, ListingShowsTheFindingsAndTheirCounts) {
    const std::string dom = RenderedDom(kit_.Temp() + "/warnings.html");
    EXPECT_NE(dom.find("1 finding(s) in 1 source file(s)"), std::string::npos) << dom;
    EXPECT_NE(dom.find(">Memory leak: p</td>"), std::string::npos) << dom;
    // The finding links to the line-3 anchor of that source's annotated page.
    EXPECT_NE(dom.find("href=\"" + OutputNameStem(source_) + ".html#L3\""), std::string::npos);
    EXPECT_NE(dom.find("<td>147</td><td>memleak</td><td>1</td>"), std::string::npos);
    EXPECT_NE(dom.find("title=\"Sort by this column\""), std::string::npos)
        << "the sorting script ran";
}

}  // namespace
