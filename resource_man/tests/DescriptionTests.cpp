/*
 * Checks text tables built from descriptions, their round trip from folder to pack, how bad
 * descriptions are reported or skipped, and XML files loaded from folders and packs. Containers
 * are opened directly here; handles find resources through the type registries, where a later
 * container's resource of the same name shadows an earlier one.
 */
#include <gtest/gtest.h>

#include "FakeResource.h"
#include "PackFixture.h"
#include "TempFolder.h"
#include "cResourcesContainer.h"
#include "cTextManager.h"
#include "cTextsResource.h"
#include "cXmlResource.h"

namespace {

cTextRecord Record(const char* outer, const char* inner, const char* entry, std::u16string text)
{
    return {cName(outer), cName(inner), cName(entry), std::move(text)};
}

// Covers each description rule: an entry of any element name (item, x), a missing name (default),
// a missing text (def), skipped non-chapter and non-section elements, and UTF-8 bytes and XML
// entities decoded. The second resource element yields no resource, as the Names check shows.
const char* kMenuTexts = R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <resource name="desc_texts" type="texts">
    <chapter name="dch">
      <section name="menu">
        <entry name="title" text="Caf)"
                         "\xC3\xA9"
                         R"( &amp; &quot;more&quot;"/>
        <item name="quit" text="Quit"/>
        <entry text="unnamed"/>
        <entry name="silent"/>
      </section>
      <other name="skipped"><entry name="no" text="no"/></other>
    </chapter>
    <chapter>
      <section><x name="dy" text="z"/></section>
    </chapter>
    <junk><section><e name="ignored" text="no"/></section></junk>
  </resource>
  <resource name="second_description" type="texts"/>
</texts>
)";

// The records expected from kMenuTexts, in document order.
const std::vector<cTextRecord>& MenuRecords()
{
    static const std::vector<cTextRecord> records = {
        Record("dch", "menu", "title", u"Caf\u00e9 & \"more\""),
        Record("dch", "menu", "quit", u"Quit"),
        Record("dch", "menu", "default", u"unnamed"),
        Record("dch", "menu", "silent", u"def"),
        Record("default", "default", "dy", u"z"),
    };
    return records;
}

// Lists each resource as name:type in container order; an unnamed one shows as :texts.
std::vector<std::string> Names(const cResourcesContainer& container)
{
    std::vector<std::string> out;
    for (cResource* r : container.GetResources())
        out.push_back(r->GetName().GetString() + ":" + r->TypeName().GetString());
    return out;
}

TEST(TextDescription, DescribedTableFeedsTheTextManager)
{
    TempFolder temp;
    temp.Write("desc/menu.resource", kMenuTexts);
    cResourcesContainer folder(EnginePath(temp.File("desc")));
    ASSERT_EQ(Names(folder), std::vector<std::string>{"desc_texts:texts"});
    auto* table = static_cast<cTextsResource*>(folder.GetResources()[0]);
    EXPECT_EQ(table->GetRecords(), MenuRecords()); // from the moment the folder opens
    {
        cResourcePtr<cTextsResource> handle;
        SetTextsResource(handle, cName("desc_texts"));
        ASSERT_EQ(handle.Get(), table);
        // Merging the records into the text manager keeps them readable by path after the handle
        // is released.
        cTextManager::Instance()->Load(handle->GetRecords());
    }
    EXPECT_EQ(table->GetRecords(), MenuRecords()); // a described table keeps its records
    cTextManager* texts = cTextManager::Instance();
    EXPECT_EQ(texts->FindByPath("dch\\menu\\title"), u"Caf\u00e9 & \"more\"");
    EXPECT_EQ(texts->FindByPath("dch\\menu\\silent"), u"def");
    EXPECT_EQ(texts->FindByPath("dch\\menu\\default"), u"unnamed");
    // A path with no backslash is looked up under default, default.
    EXPECT_EQ(texts->FindByPath("dy"), u"z");
    // Nothing under junk or other was read, so these lookups fall back to the empty text.
    EXPECT_EQ(texts->FindByPath("dch\\menu\\ignored"), u"");
    EXPECT_EQ(texts->FindByPath("skipped\\default\\no"), u"");
}

TEST(TextDescription, FolderToPackGivesTheSameRecords)
{
    TempFolder temp;
    // The description in sub comes first because sub-folders are scanned before a folder's own
    // files, which fixes the order checked below.
    temp.Write("desc2/sub/menu.resource", kMenuTexts);
    temp.Write("desc2/extra.resource",
               R"(<root><resource type="texts"><chapter name="e"><section name="s"><t name="k" text="shared"/>)"
               R"(<t name="l" text="shared"/></section></chapter></resource></root>)");
    cResourcesContainer folder(EnginePath(temp.File("desc2")));
    // extra.resource gives no name, so its table is unnamed.
    ASSERT_EQ(Names(folder), (std::vector<std::string>{"desc_texts:texts", ":texts"}));
    cMemoryStream packed;
    ASSERT_TRUE(folder.WritePack(packed));
    // The pack must match the fixture byte for byte, so the records keep document order.
    const std::string tableBlob = WriteTextTableFixture({
        {"dch", "menu", "title", u"Caf\u00e9 & \"more\""},
        {"dch", "menu", "quit", u"Quit"},
        {"dch", "menu", "default", u"unnamed"},
        {"dch", "menu", "silent", u"def"},
        {"default", "default", "dy", u"z"},
    });
    // Both rows point at the one stored copy of shared.
    const std::string unnamedBlob = WriteTextTableFixture({{"e", "s", "k", u"shared"}, {"e", "s", "l", u"shared"}});
    EXPECT_EQ(packed.View(), WritePackFixture({{"desc_texts", "texts", tableBlob}, {"", "texts", unnamedBlob}}));

    temp.Write("desc2.pak", std::string(packed.View()));
    cResourcesContainer pack(EnginePath(temp.File("desc2.pak")));
    ASSERT_EQ(Names(pack), (std::vector<std::string>{"desc_texts:texts", ":texts"}));
    auto* table = static_cast<cTextsResource*>(pack.GetResources()[0]);
    cResourcePtr<cTextsResource> handle;
    SetTextsResource(handle, cName("desc_texts"));
    ASSERT_EQ(handle.Get(), table); // the later container shadows the folder's
    // Taking the handle loaded the packed table, and its decoded records equal the described ones.
    EXPECT_EQ(table->GetRecords(), MenuRecords());
}

TEST(Description, FailuresAreReportedOrIgnoredAsDescribed)
{
    TempFolder temp;
    // The prefixes make the untyped file's report come before the unknown type's.
    temp.Write("bad/a_untyped.resource", R"(<r><resource name="untyped"/></r>)");
    temp.Write("bad/b_unknown.resource", R"(<r><resource name="odd" type="no_such_type"/></r>)");
    temp.Write("bad/c_none.resource", R"(<r><other name="x" type="texts"/></r>)");
    temp.Write("bad/d_broken.resource", R"(<r><resource name="broken" type="texts" x</r>)");
    // A root that is itself a resource element is not read as a description.
    temp.Write("bad/e_root_is_resource.resource", R"(<resource name="top" type="texts"/>)");
    ReportCapture reports;
    cResourcesContainer folder(EnginePath(temp.File("bad")));
    EXPECT_TRUE(folder.GetResources().empty());
    auto seen = reports.Reports();
    // Only the untyped and unknown-type files report; the file with no resource element and the
    // top-level one are silent, and the broken file's parse error appears in the log text.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(reports.LogText().find("Xml::Expected '='"), std::string::npos);
    // A missing type is reported as 'default'.
    EXPECT_EQ(seen[0], "resource_man\\source\\cResourcesContainer(112):Error!Resource : untyped ['default'] unable "
                       "create\n\n");
    // the reader's own plain report follows the second one
    const std::string unknown =
        "resource_man\\source\\cResourcesContainer(112):Error!Resource : odd ['no_such_type'] unable create\n\n";
    EXPECT_EQ(seen[1].substr(0, unknown.size()), unknown);
}

TEST(XmlResource, LoadsFromFoldersAndPacks)
{
    TempFolder temp;
    // The upper-case extension still maps to xml because it is lower-cased first.
    temp.Write("xmls/layout_doc.XML", "<layout><item name=\"a\"/></layout>");
    temp.Write("xmls/empty_doc.xml", "");
    temp.Write("xmls/broken_doc.xml", "<layout><item name=\"a\" x</layout>");
    cResourcesContainer folder(EnginePath(temp.File("xmls")));
    ASSERT_EQ(Names(folder), (std::vector<std::string>{"broken_doc:xml", "empty_doc:xml", "layout_doc:xml"}));

    auto check = [](const char* route) {
        cResourcePtr<cXmlResource> doc, empty, broken;
        SetXmlResourceByName(doc, "layout_doc");
        SetXmlResourceByName(empty, "empty_doc");
        SetXmlResourceByName(broken, "broken_doc");
        ASSERT_TRUE(doc && empty && broken) << route;
        ASSERT_NE(doc->GetDocument(), nullptr) << route;
        EXPECT_EQ(doc->GetDocument()->GetRoot().GetName().GetString(), "layout") << route;
        EXPECT_NE(doc->GetDocument()->GetRoot().FindChild(cName("item")), nullptr) << route;
        // A null document shows that the empty file's read failed before any parse; the broken
        // file below still gets its empty-root document.
        EXPECT_EQ(empty->GetDocument(), nullptr) << route;
        ASSERT_NE(broken->GetDocument(), nullptr) << route;
        EXPECT_EQ(broken->GetDocument()->GetRoot().GetFirstChild(), nullptr) << route;
        cXmlResource* raw = doc.Get();
        doc.Reset();
        EXPECT_EQ(raw->GetDocument(), nullptr) << route; // unloaded at the last release
    };
    check("folder");
    {
        ReportCapture reports;
        // A second container over the same files shadows the first, so this handle's load runs
        // again while its reader report is captured.
        cResourcesContainer alone(EnginePath(temp.File("xmls")));
        cResourcePtr<cXmlResource> broken;
        SetXmlResourceByName(broken, "broken_doc");
        EXPECT_EQ(broken->GetRefCount(), 1); // a failed load still counts
        EXPECT_NE(reports.LogText().find("Xml::Expected '='"), std::string::npos); // the reader says what is wrong
    }

    cMemoryStream packed;
    ASSERT_TRUE(folder.WritePack(packed));
    temp.Write("xmls.pak", std::string(packed.View()));
    cResourcesContainer pack(EnginePath(temp.File("xmls.pak")));
    // The pack keeps the folder's names, types and order.
    ASSERT_EQ(Names(pack), Names(folder));
    // The pack container now shadows the folder's, so check runs against packed entries.
    check("pack");
}

} // namespace
