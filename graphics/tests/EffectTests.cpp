/*
 * Tests effect resources, which map technique names to shader resources through either an XML
 * description given to Configure or the resource's data file. The tests check which technique is
 * current, how parameters and draws reach the chosen shader, and how damaged data files are
 * rejected. EffectRig installs the fake compiler before any shader resource exists, so each shader
 * it builds compiles into a FakeCompiledEffect whose recorded calls and values the tests inspect.
 * Every test takes a reference with AddRef before reading GetEffect or GetShader, and after the
 * last Release a shader's GetShader returns null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FakeCompiledEffect.h"
#include "GraphicsFixtures.h"
#include "PackFixture.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "TexRig.h"
#include "cEffectResource.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cShaderStubResource.h"
#include "cShaderResource.h"
#include "cXmlNode.h"

namespace {

struct EffectRig : TexRig
{
    // Owns every resource the rig creates; the destructor empties it before the compiler is
    // cleared.
    std::vector<std::unique_ptr<cResource>> resources;

    // Installed here so that every shader created through Shader compiles with the fake.
    EffectRig() { cDirectGraphicsShader::SetCompiler(FakeCompiledEffect::Compiler()); }
    ~EffectRig()
    {
        // Resources are destroyed first, while the fake compiler is still installed; only then is
        // it reset to null.
        resources.clear();
        cDirectGraphicsShader::SetCompiler(nullptr);
    }
    cShaderResource* Shader(const std::string& name, const std::string& source)
    {
        // The source words become the shader's data; ownership passes to the vector.
        resources.emplace_back(new cShaderResource(cName(name), new BytesEntry(source)));
        return static_cast<cShaderResource*>(resources.back().get());
    }
    // Each description pair becomes an <entry> child of a "resource" node with tech and shader
    // attributes; a null member leaves that attribute out, which later reads as a name id of -1.
    cEffectResource* Effect(const std::string& name, const std::string& data,
                            const std::vector<std::pair<const char*, const char*>>& description = {})
    {
        auto* r = new cEffectResource(cName(name), new BytesEntry(data));
        resources.emplace_back(r);
        // With no description Configure is not called, so the entries come only from the data
        // bytes.
        if (!description.empty()) {
            cXmlNode node(cName("resource"));
            for (auto [tech, shader] : description) {
                cXmlNode* child = node.AddChild(cName("entry"));
                if (tech)
                    child->AddAttribute(cName("tech"), tech);
                if (shader)
                    child->AddAttribute(cName("shader"), shader);
            }
            r->Configure(node);
        }
        return r;
    }
};

// Only meaningful for shaders compiled by the rig's fake compiler; a null shader gives null.
FakeCompiledEffect* Fake(cDirectGraphicsShader* shader)
{
    return shader ? static_cast<FakeCompiledEffect*>(shader->GetEffect()) : nullptr;
}

TEST(Effect, TechniqueChoiceFollowsDefaultThenTheFirstInternedName)
{
    EffectRig rig;
    cShaderResource* plain = rig.Shader("fx_plain", "g_color");
    cShaderResource* glow = rig.Shader("fx_glow", "g_color g_lightCount");
    cEffectResource* r = rig.Effect("fx_two", "", {{"glow_tech", "fx_glow"}, {"default", "fx_plain"}});
    // 1 means this is the effect's first reference, which makes it live.
    EXPECT_EQ(r->AddRef(), 1);
    cEffect* effect = r->GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetCurrentTechnique(), cName("default").GetId());
    EXPECT_EQ(effect->GetCurrentShader(), plain->GetShader());
    // The shader was never given its own AddRef, so this count of 1 is the effect's reference.
    EXPECT_EQ(plain->GetRefCount(), 1); // the effect holds its shaders

    EXPECT_TRUE(effect->SelectTechnique(cName("glow_tech")));
    EXPECT_EQ(effect->GetCurrentShader(), glow->GetShader());
    // An unknown technique returns false and leaves the current shader as it was.
    EXPECT_FALSE(effect->SelectTechnique(cName("no_such_technique")));
    EXPECT_EQ(effect->GetCurrentShader(), glow->GetShader());
    EXPECT_TRUE(effect->SelectTechnique(cName("default")));
    r->Release();
    // Releasing the effect drops the shader's count to 0 and its compiled shader with it.
    EXPECT_EQ(plain->GetRefCount(), 0);
    EXPECT_EQ(plain->GetShader(), nullptr);

    // Without "default": the technique whose name was interned first.
    const cName first("tech_interned_first_zz"), second("tech_interned_second_aa");
    // The technique interned first is listed second here, which shows that the choice follows
    // interning order and not list order.
    cEffectResource* named = rig.Effect("fx_named", "", {{"tech_interned_second_aa", "fx_glow"},
                                                         {"tech_interned_first_zz", "fx_plain"}});
    named->AddRef();
    EXPECT_EQ(named->GetEffect()->GetCurrentTechnique(), first.GetId());
    EXPECT_EQ(named->GetEffect()->GetCurrentShader(), plain->GetShader());
    named->Release();

    // A later entry of the same technique replaces the earlier index.
    cEffectResource* twice = rig.Effect("fx_twice", "", {{"default", "fx_plain"}, {"default", "fx_glow"}});
    twice->AddRef();
    // Both entries keep their shader, but the later "default" entry is the one the technique
    // points at, so glow is current.
    EXPECT_EQ(twice->GetEffect()->GetShaderCount(), 2u);
    EXPECT_EQ(twice->GetEffect()->GetCurrentShader(), glow->GetShader());
    twice->Release();

    // No entries at all: no technique.
    cEffectResource* none = rig.Effect("fx_none", "");
    none->AddRef();
    // -1 means that no technique is selected.
    EXPECT_EQ(none->GetEffect()->GetCurrentTechnique(), -1);
    EXPECT_EQ(none->GetEffect()->GetCurrentShader(), nullptr);
    none->Release();
}

TEST(Effect, DescriptionOverDataFileAndMissingAttributes)
{
    EffectRig rig;
    rig.Shader("fx_d1", "g_color");
    rig.Shader("fx_d2", "g_color");
    const std::string data = WriteEffectFixture({{"from_file", "fx_d2"}});
    // With both a description and a data file, only the description's single entry is used.
    cEffectResource* both = rig.Effect("fx_both", data, {{"default", "fx_d1"}});
    both->AddRef();
    ASSERT_EQ(both->GetEntries().size(), 1u);
    EXPECT_EQ(both->GetEntries()[0], cEffect::Entry(cName("default"), cName("fx_d1")));
    both->Release();

    cEffectResource* fromFile = rig.Effect("fx_file", data);
    fromFile->AddRef();
    ASSERT_EQ(fromFile->GetEntries().size(), 1u);
    EXPECT_EQ(fromFile->GetEntries()[0], cEffect::Entry(cName("from_file"), cName("fx_d2")));
    fromFile->Release();

    // The first entry lacks a shader and the second lacks a technique; both are still kept, with
    // id -1 in place of the missing name.
    cEffectResource* partial = rig.Effect("fx_partial", "", {{"default", nullptr}, {nullptr, "fx_d1"}});
    ASSERT_EQ(partial->GetEntries().size(), 2u);
    EXPECT_EQ(partial->GetEntries()[0].second.GetId(), -1);
    EXPECT_EQ(partial->GetEntries()[1].first.GetId(), -1);
    partial->AddRef();
    EXPECT_EQ(partial->GetEffect()->GetCurrentShader(), nullptr); // no shader of id -1
    partial->Release();
}

TEST(Effect, ParameterFetchedOnceFollowsTheTechnique)
{
    EffectRig rig;
    cShaderResource* a = rig.Shader("fx_pa", "g_Bones");
    cShaderResource* b = rig.Shader("fx_pb", "g_Bones");
    cEffectResource* r = rig.Effect("fx_params", "", {{"default", "fx_pa"}, {"other", "fx_pb"}});
    r->AddRef();
    // One parameter object covers the g_Bones of both shaders (count 2); it is fetched before the
    // technique changes.
    cEffectParameter bones = r->GetEffect()->GetParameter("g_Bones");
    EXPECT_EQ(bones.GetCount(), 2u);
    ASSERT_TRUE(r->GetEffect()->SelectTechnique(cName("other")));
    bones.SetInt(7);
    // Only the current technique's shader receives the value; the fake stores the int 7 as a
    // float.
    EXPECT_EQ(Fake(b->GetShader())->values["g_Bones"], std::vector<float>{7});
    EXPECT_EQ(Fake(a->GetShader())->values.count("g_Bones"), 0u);
    r->Release();
}

TEST(Effect, DrawSetsColourAndMatricesAndFallsBackWithoutACompiledShader)
{
    EffectRig rig;
    cShaderResource* full = rig.Shader("fx_full", "g_color g_matrixWorld g_matrixViewProj");
    cShaderResource* bare = rig.Shader("fx_bare", "nothing_declared");
    // This source fails in the fake compiler; its error text is logged once when the effect goes
    // live.
    rig.Shader("fx_broken", "error X3000: syntax error");
    cEffectResource* r = rig.Effect("fx_draw", "", {{"default", "fx_full"}, {"bare", "fx_bare"},
                                                    {"broken", "fx_broken"}, {"missing", "fx_not_live"}});
    r->AddRef();
    EXPECT_EQ(rig.log.Count("error X3000: syntax error"), 1);
    cEffect* effect = r->GetEffect();

    cMatrix4 world;
    world.SetTranslation(cVector3(1, 2, 3));
    // BeginDraw reads the world matrix from GraphicsState; translation y = 2 lands at m[3][1],
    // which is float index 13 in the fake's row-order copy.
    GraphicsState().world = world;
    cDirectGraphicsShader* shader = effect->BeginDraw({0.25f, 0.5f, 0.75f, 1.0f});
    ASSERT_EQ(shader, full->GetShader());
    FakeCompiledEffect* fake = Fake(shader);
    EXPECT_EQ(fake->values["g_color"], (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(fake->values["g_matrixWorld"][13], 2.0f);
    cEffect::EndDraw(shader);
    // Order of calls: colour, then both matrices, then one begin, pass 0, end pass and end, since
    // the fake reports one pass.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"floats g_color", "matrix g_matrixWorld",
                                                     "matrix g_matrixViewProj", "begin", "pass 0", "end pass",
                                                     "end"}));

    // A shader without g_color draws; the colour goes nowhere.
    ASSERT_TRUE(effect->SelectTechnique(cName("bare")));
    shader = effect->BeginDraw({1, 1, 1, 1});
    ASSERT_EQ(shader, bare->GetShader());
    // The shader declares no g_color, so the colour is not stored anywhere.
    EXPECT_TRUE(Fake(shader)->values.empty());
    cEffect::EndDraw(shader);

    // Not compiled, or no live shader: the fixed-function path.
    for (const char* technique : {"broken", "missing"}) {
        SCOPED_TRACE(technique);
        ASSERT_TRUE(effect->SelectTechnique(cName(technique)));
        // A shader that failed to compile and a technique whose shader is absent both return null,
        // and EndDraw accepts that null.
        EXPECT_EQ(effect->BeginDraw({1, 1, 1, 1}), nullptr);
        cEffect::EndDraw(nullptr);
    }
    r->Release();
}

TEST(Effect, BeginFailuresEndCleanly)
{
    EffectRig rig;
    cShaderResource* s = rig.Shader("fx_fail", "g_color");
    s->AddRef();
    FakeCompiledEffect* fake = Fake(s->GetShader());
    fake->failBegin = true;
    // When Begin fails, End still returns true and adds no calls, so only "begin" is recorded.
    EXPECT_FALSE(s->GetShader()->Begin());
    EXPECT_TRUE(s->GetShader()->End());
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"begin"}));
    fake->calls.clear();
    fake->failBegin = false;
    fake->failPass = true;
    // When the pass fails, the shader ends the effect itself ("end") without an "end pass".
    EXPECT_FALSE(s->GetShader()->Begin());
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"begin", "pass 0", "end"}));
    // Device loss and reset are forwarded to the compiled effect; "reset" is the last call.
    s->GetShader()->OnLost();
    s->GetShader()->OnReset();
    EXPECT_EQ(fake->calls.back(), "reset");
    s->Release();
}

TEST(Effect, IncludesComeFromLiveShaderResources)
{
    EffectRig rig;
    rig.Shader("common_fx", "g_lightCount g_lightPos");
    // kLightPos is present only through the included common_fx words.
    cShaderResource* main = rig.Shader("fx_main", "g_color #include common_fx");
    main->AddRef();
    ASSERT_NE(main->GetShader(), nullptr);
    EXPECT_TRUE(main->GetShader()->Parameter(cDirectGraphicsShader::kLightPos).IsPresent());
    main->Release();

    // A missing include makes compilation fail and logs the fake's "cannot open include" line
    // once.
    cShaderResource* lost = rig.Shader("fx_lost", "g_color #include no_such_fx");
    lost->AddRef();
    EXPECT_FALSE(lost->GetShader()->IsCompiled());
    EXPECT_EQ(rig.log.Count("cannot open include no_such_fx"), 1);
    lost->Release();
}

TEST(Effect, DeviceCompilerRefusesAndReports)
{
    EffectRig rig;
    // Null here restores the device compiler, which the test expects to refuse: the shader object
    // exists but is not compiled.
    cDirectGraphicsShader::SetCompiler(nullptr);
    cShaderResource* s = rig.Shader("fx_device", "g_color");
    s->AddRef();
    ASSERT_NE(s->GetShader(), nullptr);
    EXPECT_FALSE(s->GetShader()->IsCompiled());
    EXPECT_FALSE(s->GetShader()->Begin());
    EXPECT_TRUE(s->GetShader()->End());
    // Setting a colour on the uncompiled shader is allowed; the log must name
    // cDirectGraphicsShader.
    s->GetShader()->SetColor(1, 1, 1, 1);
    EXPECT_NE(rig.log.Text().find("cDirectGraphicsShader"), std::string::npos) << rig.log.Text();
    s->Release();
}

TEST(EffectFile, PackRoundTripKeepsTheEntries)
{
    EffectRig rig;
    RegisterEffectResourceTypes();
    TempFolder temp;
    const std::vector<std::pair<std::string, std::string>> techniques = {
        {"default", "fx_rt_a"}, {"shine", "fx_rt_b"}, {"dull", "fx_rt_a"}};
    // The ".geffect" file holds the fixture's encoded entries, with "fx_rt_a" used twice.
    temp.Write("src/roundtrip.geffect", WriteEffectFixture(techniques));
    cResourcesContainer folder(plat::ToEnginePath(temp.File("src")));
    cMemoryStream pack;
    ASSERT_TRUE(folder.WritePack(pack));
    // Written unloaded: the data file's entries, byte for byte.
    EXPECT_NE(pack.View().find(WriteEffectFixture(techniques)), std::string::npos);

    cResourcesContainer packed;
    pack.Seek(0, cStream::Begin);
    // The pack is opened from a copy of the stream.
    ASSERT_TRUE(packed.OpenPack(new cMemoryStream(pack), "roundtrip"));
    ASSERT_EQ(packed.GetResources().size(), 1u);
    auto* r = static_cast<cEffectResource*>(packed.GetResources()[0]);
    EXPECT_EQ(r->TypeName().GetString(), "geffect");
    r->AddRef();
    const std::vector<cEffect::Entry> expected = {{cName("default"), cName("fx_rt_a")},
                                                  {cName("shine"), cName("fx_rt_b")},
                                                  {cName("dull"), cName("fx_rt_a")}};
    // Order and the repeated shader name survive the round trip.
    EXPECT_EQ(r->GetEntries(), expected);
    cMemoryStream again;
    r->CopyTo(again);
    // CopyTo writes back exactly the bytes that were packed.
    EXPECT_EQ(again.View(), WriteEffectFixture(techniques));
    r->Release();
}

TEST(EffectFile, ShaderSourcesStayPlaceholdersUntilShadersAreEnabled)
{
    EffectRig rig;
    RegisterEffectResourceTypes();
    cResourceManager* manager = cResourceManager::Instance();
    auto make = [&](const char* extension) {
        return std::unique_ptr<cResource>(manager->CreateResource(extension, cName("fx_typed"), new BytesEntry("g_color")));
    };
    EXPECT_EQ(make("geffect")->TypeName().GetString(), "geffect");
    // Before RegisterShaderResourceType, "hlsl" creates a placeholder that is not a
    // cShaderResource.
    auto stub = make("hlsl");
    EXPECT_EQ(stub->TypeName().GetString(), "hlsl");
    EXPECT_EQ(dynamic_cast<cShaderResource*>(stub.get()), nullptr);
    stub.reset();
    RegisterShaderResourceType();
    auto real = make("hlsl");
    auto* shader = dynamic_cast<cShaderResource*>(real.get());
    ASSERT_NE(shader, nullptr);
    shader->AddRef();
    EXPECT_TRUE(shader->GetShader()->IsCompiled());
    shader->Release();
    real.reset();
    // Registers the stub type again, so that "hlsl" is left as this test found it.
    cShaderStubResource::Register();
}

TEST(EffectFile, DamagedDataFilesGiveNoTechniques)
{
    EffectRig rig;
    const std::string good = WriteEffectFixture({{"default", "fx_x"}, {"b", "fx_y"}});
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"name count past the end", PackU32(0x10000000u) + PackText("a"), "name list runs past the data"},
        {"name length past the end", PackU32(1) + PackU32(99) + "ab", "name list runs past the data"},
        {"no entry count", PackU32(1) + PackText("a"), "entry count missing"},
        {"entry count past the end", PackU32(1) + PackText("a") + PackU32(0x20000000u),
         "entry count runs past the data"},
        {"last entry cut", good.substr(0, good.size() - 3), "entry count runs past the data"},
        {"technique index beyond the names", WriteEffectFixture({"a", "b"}, {{2, 0}}),
         "name index beyond the name list"},
        {"shader index beyond the names", WriteEffectFixture({"a"}, {{0, 0xFFFFFFFFu}}),
         "name index beyond the name list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMemoryStream stream(c.bytes);
        std::vector<cEffect::Entry> entries;
        const char* why = nullptr;
        // On failure ReadEntries sets why and leaves entries empty.
        EXPECT_FALSE(cEffectResource::ReadEntries(stream, entries, &why));
        EXPECT_STREQ(why, c.why);
        EXPECT_TRUE(entries.empty());

        // The log is cleared for each case, so the count below covers only this case.
        rig.log.Clear();
        cEffectResource* r = rig.Effect("fx_damaged", c.bytes);
        EXPECT_EQ(r->AddRef(), 1);
        EXPECT_TRUE(r->GetEntries().empty());
        EXPECT_EQ(r->GetEffect()->GetCurrentTechnique(), -1);
        // A damaged effect still goes live (AddRef returns 1) with no entries and no technique,
        // and it logs the damage once.
        EXPECT_EQ(rig.log.Count("Effect fx_damaged is damaged"), 1) << rig.log.Text();
        r->Release();
    }
}

} // namespace
