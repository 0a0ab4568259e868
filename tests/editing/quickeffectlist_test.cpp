// The quick-effect list of the object main pages: the reserved entries and the file's
// effects, and what choosing, saving and deleting do with an entry.
#include <gtest/gtest.h>

#include "editing/quickeffectlist.h"

namespace kino::editing::test {
namespace {

using Names = std::vector<std::string>;

TEST(QuickEffectList, ReservedEntriesThenTheFileInFileOrder) {
    // The three reserved entries always come first. The file's names follow in file order, and any
    // reserved name or repeat in the file is left out.
    EXPECT_EQ(CQuickEffectList::Entries({}), (Names{"<Customized>", "<Add New>", "<Clear>"}));
    EXPECT_EQ(CQuickEffectList::Entries({"Zoom In", "Fade In", "<Clear>", "Zoom In"}),
              (Names{"<Customized>", "<Add New>", "<Clear>", "Zoom In", "Fade In"}));
    const Names entries = CQuickEffectList::Entries({"Zoom In"});
    // IndexOf counts the reserved entries, so the first file name is at index 3. A name not in the
    // list gives -1.
    EXPECT_EQ(CQuickEffectList::IndexOf(entries, "Zoom In"), 3);
    EXPECT_EQ(CQuickEffectList::IndexOf(entries, "<Customized>"), 0);
    EXPECT_EQ(CQuickEffectList::IndexOf(entries, "Gone"), -1);
}

TEST(QuickEffectList, ChoosingSavingAndDeleting) {
    const Names file = {"Fade In", "<Customized>"};
    // Only "<Add New>" leads to saving; choosing any other entry does not.
    EXPECT_TRUE(CQuickEffectList::ChoosingSaves("<Add New>"));
    for (const char* entry : {"<Customized>", "<Clear>", "Fade In"}) EXPECT_FALSE(CQuickEffectList::ChoosingSaves(entry));

    // SaveNames keeps the file's names and drops the reserved ones.
    EXPECT_EQ(CQuickEffectList::SaveNames(file), (Names{"Fade In"}));

    struct Row {
        const char* entry;
        bool deletes;
    } rows[] = {{"Fade In", true}, {"<Add New>", false}, {"<Clear>", false}, {"Not In File", false},
                {"<Customized>", true}};
    // In these rows, an entry can be deleted only when the file holds it, and that includes
    // "<Customized>". Entries the file lacks, reserved or not, cannot be deleted.
    for (const Row& row : rows) EXPECT_EQ(CQuickEffectList::CanDelete(row.entry, file), row.deletes) << row.entry;
}

}  // namespace
}  // namespace kino::editing::test
