/*
 * Feeds short look descriptions, as text, to the sword and character readers, then checks the
 * records they return together with the log lines they write. Two helpers wrap the text as a
 * content file, so the first two tests need nothing on disk. The last test loads the shipped looks
 * instead, builds each character's body and compares which meshes the bodies are made of. A
 * LogCapture is set up before each read, because faults are reported through the log.
 */
#include "content/ProductLooks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ContentFile.h"
#include "content/LevelContent.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// The name given here is the one the messages start with ("swords.txt:1: ..."), so the expected
// texts below depend on it.
std::vector<SwordDescription> Swords(const std::string& text) {
    return ReadSwordLooks(ContentFile::FromText("swords.txt", text));
}
std::vector<CharacterDescription> Characters(const std::string& text) {
    return ReadCharacterLooks(ContentFile::FromText("characters.txt", text));
}
}  // namespace

TEST(ProductLooksTest, EveryKeyOfALineIsRead) {
    LogCapture log;
    // The two literals join into one line, so SwordA's keys run from `length` to `hand`. Of the
    // three lines in the text, the comment yields no look, which leaves two.
    auto swords = Swords(
        "# a comment\nSwordA mesh=a length=2 width=0.3 taper=0.5 curve=-0.1 guard=disc prongs=2 "
        "power=5 blade=ff0000 tint=00FF00 hand\nSwordB\n");
    ASSERT_EQ(swords.size(), 2u);
    const SwordDescription& a = swords[0];
    EXPECT_EQ(a.id, "SwordA");
    EXPECT_EQ(a.mesh, "a");
    EXPECT_EQ(a.length, 2.0f);
    // Exact equality: the text 0.3 must become the very float that 0.3f is.
    EXPECT_EQ(a.width, 0.3f);
    EXPECT_EQ(a.taper, 0.5f);
    EXPECT_EQ(a.curve, -0.1f);
    EXPECT_EQ(a.guard, SwordDescription::Guard::Disc);
    EXPECT_EQ(a.prongs, 2);
    EXPECT_EQ(a.power, 5);
    EXPECT_EQ(a.blade, Color::Hex(0xff0000));
    // Written 00FF00 in the text: capital hex digits read like small ones.
    EXPECT_EQ(a.tint, Color::Hex(0x00ff00));
    // `hand` is a bare word whose presence sets the flag; with a value, as `hand=1`, it is an
    // unknown key (see the next test).
    EXPECT_TRUE(a.isHand);
    // Left out: the plain blade, drawn from a mesh named after the id.
    const SwordDescription& b = swords[1];
    EXPECT_EQ(b.mesh, "SwordB");
    EXPECT_EQ(b.length, SwordDescription{}.length);
    EXPECT_EQ(b.guard, SwordDescription::Guard::Cross);
    EXPECT_FALSE(b.isHand);

    auto characters = Characters("CharA skin=112233 hairStyle=bun hat=crown cape beard\nCharB\n");
    ASSERT_EQ(characters.size(), 2u);
    const CharacterLook& look = characters[0].look;
    EXPECT_EQ(characters[0].id, "CharA");
    EXPECT_EQ(look.skin, Color::Hex(0x112233));
    EXPECT_EQ(look.hairStyle, CharacterHair::Bun);
    EXPECT_EQ(look.hat, CharacterHat::Crown);
    EXPECT_TRUE(look.cape);
    EXPECT_TRUE(look.beard);
    EXPECT_FALSE(look.armour);
    EXPECT_EQ(characters[1].look.shirt, CharacterLook{}.shirt);
    // The capture has been open since the top of the test, so this covers both reads.
    EXPECT_TRUE(log.lines().empty());
}

// One line for each fault, naming the file and line; a bad value keeps the plain one and the
// rest of its line stands.
TEST(ProductLooksTest, MalformedLinesAreReportedAndTheRestIsUsed) {
    // Each text holds one fault. `error` is only a part of the expected message, so it may stop
    // short of the full list of choices.
    struct Case {
        bool swords;
        const char* text;
        const char* error;
        // Looks returned. A bad value costs only itself, so its look still counts; a bad second
        // line is dropped whole and leaves the first.
        size_t kept;
    };
    // `length=1e9` is a number but lies above 10, so it is refused like 0. In the row with `SwordB
    // mesh=SwordA` the clash arises because SwordA names no mesh and so takes its id as the mesh
    // name.
    const Case cases[] = {
        {true, "SwordA width=0.3 length=0",
         "swords.txt:1: length must be a number from 0.05 to 10, not '0'", 1},
        {true, "SwordA width=0.3 length=1e9", "swords.txt:1: length must be a number", 1},
        {true, "SwordA width=0.3 taper=nan", "swords.txt:1: taper must be a number", 1},
        {true, "SwordA width=0.3 prongs=9",
         "swords.txt:1: prongs must be a whole number from 1 to 8", 1},
        {true, "SwordA width=0.3 power=0", "swords.txt:1: power must be a whole number from 1", 1},
        {true, "SwordA width=0.3 guard=round",
         "swords.txt:1: guard must be one of none, cross, disc, bow, cup, block, not 'round'", 1},
        {true, "SwordA width=0.3 blade=12345",
         "swords.txt:1: blade must be a colour RRGGBB (hex), not '12345'", 1},
        {true, "SwordA width=0.3 edge=gg0000", "swords.txt:1: edge must be a colour", 1},
        {true, "SwordA width=0.3 mesh=", "swords.txt:1: mesh needs a name", 1},
        {true, "SwordA width=0.3 shiny", "swords.txt:1: unknown key 'shiny' (length=, width=", 1},
        {true, "SwordA width=0.3 hand=1", "swords.txt:1: unknown key 'hand=1'", 1},
        {true, "SwordA width=0.3\nmesh=x", "swords.txt:2: a look starts with its product id", 1},
        {true, "SwordA width=0.3\nSwordA", "swords.txt:2: 'SwordA' is described twice", 1},
        {true, "SwordA width=0.3 mesh=m\nSwordB mesh=m",
         "swords.txt:2: mesh 'm' is another sword's; SwordB is left out", 1},
        {true, "SwordA width=0.3\nSwordB mesh=SwordA",
         "swords.txt:2: mesh 'SwordA' is another sword's", 1},
        {false, "CharA hat=cowboy", "characters.txt:1: hat must be one of none, cap", 1},
        {false, "CharA hairStyle=bald", "characters.txt:1: hairStyle must be one of none", 1},
        {false, "CharA skin=red", "characters.txt:1: skin must be a colour", 1},
        {false, "CharA cloak", "characters.txt:1: unknown key 'cloak' (skin=, shirt=", 1},
        {false, "CharA\nCharA beard", "characters.txt:2: 'CharA' is described twice", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so that the count of one line below belongs to this text
        // alone.
        LogCapture log;
        size_t kept = 0;
        if (c.swords) {
            auto swords = Swords(c.text);
            kept = swords.size();
            ASSERT_FALSE(swords.empty());
            // The good key before the fault survives, while length and blade, either faulty or not
            // given, hold their plain values.
            EXPECT_EQ(swords[0].width, 0.3f);
            EXPECT_EQ(swords[0].length, SwordDescription{}.length);
            EXPECT_EQ(swords[0].blade, SwordDescription{}.blade);
        } else {
            auto characters = Characters(c.text);
            kept = characters.size();
            ASSERT_FALSE(characters.empty());
            // For the repeated CharA this shows that the second description, with its beard, is
            // not merged into the first.
            EXPECT_FALSE(characters[0].look.beard);
            EXPECT_EQ(characters[0].look.hat, CharacterHat::None);
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Outfits differ in their parts, not only in colours.
TEST(ProductLooksTest, TheShippedLooksAreDistinctModels) {
    Application app;
    LogCapture log;
    int errors = 0;
    ProductLooks looks = LoadProductLooks(DefaultAssetsDir(), errors);
    EXPECT_EQ(errors, 0);
    // The inner set is one character's mesh names; the outer one keeps equal sets once. Two
    // characters that differ only in colour therefore count as one outfit.
    std::set<std::set<std::string>> outfits;
    for (const CharacterDescription& d : looks.characters) {
        GameObject* o = NewObject(d.id);
        BuildCharacterBody(o->transform(), d.look);
        std::set<std::string> meshes;
        for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true))
            meshes.insert(r->mesh);
        outfits.insert(meshes);
        DestroyImmediate(o);
    }
    // A lower limit, not one outfit for each character: some may share their parts.
    EXPECT_GE(outfits.size(), 6u);
}
