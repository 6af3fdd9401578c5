/*
 * Tests translated texts from the table up to the running game. Most tests build a small Table,
 * change its Localization while the object is still inactive, call Wake to load the translations,
 * and then look texts up through static functions or read the labels. A missing translation shows
 * itself as a log warning, so a LogCapture goes along with many lookups. The last tests run
 * CheckTranslationTable on the shipped table and on a bad sample, and start the whole game in
 * Russian.
 */
#include "services/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "content/PanelsContent.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "screens/Info.h"
#include "services/L10n.h"

namespace {
// Column 0 is a note the game skips; then the key (English), Russian and German.
const std::string kTable =
    "note,en,ru,de\n"
    "menu,Play,Играть,Spielen\n"
    "quoted,\"Hello&#44; world\",\"Привет&#44; мир\",\"\"\n"
    "money,$,€,€\n"
    "crlf,Shop,Магазин,Laden\r\n";

// Localization on a bare Application, without the game. The object stays inactive until Wake, so a
// test can still change the languages or add labels before anything is translated.
struct Table {
    explicit Table(const std::string& text = kTable,
                   SystemLanguage device = SystemLanguage::Russian) {
        GameObject* object = NewObject("Localization");
        object->SetActive(false);  // fields first, then the label pass
        localization = object->AddComponent<Localization>();
        localization->translation = text;
        // One entry for each column after the note, in the table's order. A test with another
        // header sets its own list.
        localization->languages = {SystemLanguage::English, SystemLanguage::Russian,
                                   SystemLanguage::German};
        localization->systemLanguage = device;
    }
    void Wake() { localization->gameObject()->SetActive(true); }
    // Labels added before Wake are translated by it, hidden ones too; one added later needs a call
    // to TranslateLabels.
    Label* AddLabel(const std::string& text, const std::string& tag = "", bool shown = true) {
        GameObject* object = NewObject("label");
        object->tag = tag;
        object->SetActive(shown);
        Label* label = object->AddComponent<Label>();
        label->text = text;
        return label;
    }

    Application app;
    Localization* localization = nullptr;
};

int Warnings(const LogCapture& log) {
    int count = 0;
    // rfind from position 0 can match only at the start, so this tests the prefix without scanning
    // the line.
    for (const auto& line : log.lines())
        if (line.text.rfind("No translation: ", 0) == 0) ++count;
    return count;
}

std::string ReadFile(const std::string& path) {
    // Binary keeps the line ends as they are in the file. A file that cannot be opened gives an
    // empty string, which the caller checks for.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(LocalizationTest, LooksUpByLanguageIgnoringCaseAndCleaningCells) {
    // A failed lookup returns the key with one warning, while a language outside the list returns
    // the English column's spelling with none, so play gives Play. With test false the test
    // language is ignored, and {} will do.
    const struct {
        const char* name;
        SystemLanguage device;
        bool test;
        SystemLanguage testLanguage;
        const char* key;
        const char* expected;
        int warnings;
    } rows[] = {
        {"case of the key", SystemLanguage::Russian, false, {}, "PLAY", "Играть", 0},
        {"quotes and &#44;", SystemLanguage::Russian, false, {}, "hello, WORLD", "Привет, мир", 0},
        {"carriage return", SystemLanguage::Russian, false, {}, "shop", "Магазин", 0},
        {"empty cell falls back",
         SystemLanguage::German,
         false,
         {},
         "Hello, world",
         "Hello, world",
         1},
        {"missing key", SystemLanguage::Russian, false, {}, "Quit", "Quit", 1},
        {"unlisted language reads keys", SystemLanguage::French, false, {}, "play", "Play", 0},
        {"test language wins", SystemLanguage::Russian, true, SystemLanguage::German, "Play",
         "Spielen", 0},
        {"unlisted test language", SystemLanguage::Russian, true, SystemLanguage::Italian, "Play",
         "Play", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Table table(kTable, row.device);
        table.localization->test = row.test;
        table.localization->testLanguage = row.testLanguage;
        table.Wake();
        // Started after Wake, so it sees only the warnings of the lookup itself.
        LogCapture log;
        EXPECT_EQ(L10n::T(row.key), row.expected);
        EXPECT_EQ(Warnings(log), row.warnings);
        if (row.warnings) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("No translation: ") + row.key));
        }
    }
}

TEST(LocalizationTest, ChineseVariantsShareOneColumn) {
    for (SystemLanguage device : {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
                                  SystemLanguage::ChineseTraditional}) {
        // The list names plain Chinese only, yet all three device languages have to find that
        // column.
        Table table("note,en,zh\nmenu,Play,开始\n", device);
        table.localization->languages = {SystemLanguage::English, SystemLanguage::Chinese};
        table.Wake();
        EXPECT_EQ(Localization::Translate("Play"), "开始");
    }
    // Codes come with either separator and in either case. A script or region picks between the
    // Chinese variants, while for pt-BR the region is dropped; C, the plain default locale, maps
    // to no language.
    EXPECT_EQ(SystemLanguageFromCode("zh_TW"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemLanguageFromCode("zh-Hans-CN"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(SystemLanguageFromCode("pt-BR"), SystemLanguage::Portuguese);
    EXPECT_EQ(SystemLanguageFromCode("RU"), SystemLanguage::Russian);
    EXPECT_EQ(SystemLanguageFromCode("C"), SystemLanguage::Unknown);
}

// A blank line ends the table: the lines after it are not loaded, a final one costs nothing.
TEST(LocalizationTest, BlankLineStopsLoadingAndATrailingOneIsHarmless) {
    {
        // The inner block ends this Table and its Application before the second one is built.
        Table middle("note,en,ru\na,One,Один\n\nb,Two,Два\n");
        middle.localization->languages = {SystemLanguage::English, SystemLanguage::Russian};
        middle.Wake();
        LogCapture log;
        EXPECT_EQ(Localization::Translate("One"), "Один");
        // Two stands after the blank line, so the lookup falls back to the key and gives the one
        // warning counted below.
        EXPECT_EQ(Localization::Translate("Two"), "Two");
        EXPECT_EQ(Warnings(log), 1);
        // The header is not counted: only the line for One was stored.
        EXPECT_EQ(middle.localization->words().size(), 1u);
    }
    Table trailing("note,en,ru\na,One,Один\nb,Two,Два\n\n");
    trailing.localization->languages = {SystemLanguage::English, SystemLanguage::Russian};
    trailing.Wake();
    EXPECT_EQ(Localization::Translate("Two"), "Два");
    EXPECT_EQ(trailing.localization->words().size(), 2u);
}

TEST(LocalizationTest, LaterLineReplacesEarlierKey) {
    // The two keys differ only in case, so they count as one and the line read last wins.
    Table table("note,en,ru\na,Play,Играть\nb,PLAY,Начать\n");
    table.localization->languages = {SystemLanguage::English, SystemLanguage::Russian};
    table.Wake();
    EXPECT_EQ(Localization::Translate("Play"), "Начать");
}

TEST(LocalizationTest, WakingTranslatesEveryLabelByItsTag) {
    Table table;
    Label* plain = table.AddLabel("play");
    Label* hidden = table.AddLabel("Shop", "", false);
    // A Money label is not looked up as a whole text: each $ in it is swapped for the language's
    // own sign, and a text without one stays as it is.
    Label* money = table.AddLabel("$1,250 $5", "Money");
    Label* digits = table.AddLabel("1,250", "Money");
    Label* ignored = table.AddLabel("Play", "IgnoreTranslate");
    LogCapture log;
    table.Wake();
    EXPECT_EQ(plain->text, "Играть");
    EXPECT_EQ(hidden->text, "Магазин");
    EXPECT_EQ(money->text, "€1,250 €5");
    EXPECT_EQ(digits->text, "1,250");
    EXPECT_EQ(ignored->text, "Play");
    // 1,250 is in no line of the table, so looking it up would have raised a warning.
    EXPECT_EQ(Warnings(log), 0);

    // Copies made later go through the same rules.
    Label* copy = table.AddLabel("Play");
    Localization::TranslateLabels(copy->gameObject());
    EXPECT_EQ(copy->text, "Играть");
}

// The shipped table is well formed: every line has every language, no key twice.
TEST(LocalizationTest, ShippedTableIsComplete) {
    std::string path = std::string(SABRE_ASSETS_DIR) + "/translations.csv";
    std::string text = ReadFile(path);
    // A wrong path reads as an empty text; this stops the test before the check runs on nothing.
    ASSERT_FALSE(text.empty());
    LogCapture log;
    EXPECT_EQ(CheckTranslationTable(text, path, kTableLanguages), 0);
    // Turns each logged line into a failure of its own, so the output names the faulty lines and
    // not just their number.
    for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
    // Keeps the check above from passing on a shortened language list.
    EXPECT_GE(kTableLanguages.size(), 8u);
}

TEST(LocalizationTest, TableCheckNamesTheBadLines) {
    // Lines are numbered from 1 with the header, so the bad ones are 3 to 6. Unlike loading, the
    // check goes on past the blank line, and it takes one and One for the same key.
    const std::string bad =
        "note,en,ru\n"
        "a,One,Один\n"
        "b,Two\n"
        "\n"
        "c,one,Ещё один\n"
        "d,Three,\n";
    LogCapture log;
    EXPECT_EQ(
        CheckTranslationTable(bad, "t.csv", {SystemLanguage::English, SystemLanguage::Russian}), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "t.csv:3: 2 cells, expected 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "t.csv:4: blank line"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "t.csv:5: the key \"one\" is listed twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "t.csv:6: no ru text for \"Three\""));

    // Emptied so that the header message below can come only from the second check.
    log.Clear();
    // A wrong header counts as one problem. Columns are numbered from 1 with the note included, so
    // de stands in column 3.
    EXPECT_EQ(CheckTranslationTable("note,en,de\n", "h.csv",
                                    {SystemLanguage::English, SystemLanguage::Russian}),
              1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "h.csv:1: column 3 is \"de\", expected \"ru\""));
}

// Every text the game shows at start, in every screen, has a Russian translation.
TEST(LocalizationTest, GameStartsInRussianWithoutUntranslatedTexts) {
    // Captures from before the game is built, because labels are translated during start-up.
    LogCapture log;
    GameFixture::Options options;
    options.language = "ru";
    GameFixture game(options);
    game.Step();
    for (const auto& line : log.lines())
        if (line.text.rfind("No translation: ", 0) == 0) ADD_FAILURE() << line.text;
    EXPECT_EQ(game.scene.contentErrors, 0);
    GameObject* caption = UiPaths::Find("Settings/card/title");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetComponent<Label>()->text, "НАСТРОЙКИ");
    // Texts the code writes from formats are translated too.
    EXPECT_EQ(game->info->level->text, "Уровень 1");
}
