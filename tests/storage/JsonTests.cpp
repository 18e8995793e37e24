/*
 * Checks the JSON layer by turning records into compact text and reading them back, once exactly
 * and then with damaged or mismatched input. ENGINE_JSON_RECORD names the members that take part,
 * and the tests then go through ToJsonText and FromJsonText. Failures are looked at from two
 * sides: FromJsonText throws a JsonError carrying a path and a reason, while TryFromJsonText
 * returns an empty optional and can fill in a message.
 */
#include "engine/storage/Json.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

namespace jsontests {

struct Progress {
    // Has no initialiser, so a plain `Progress p;` would leave it indeterminate. `Progress{}` sets
    // it to zero, which the expected default text relies on.
    int              MoneyCount;
    int              DamageUpgradeLevel;
    std::vector<int> UnlockedWeapons = {0};
    bool             IsFirstStart    = true;
};
// The expected text lists the members in this same order.
ENGINE_JSON_RECORD(Progress, MoneyCount, DamageUpgradeLevel, UnlockedWeapons, IsFirstStart)

enum class WeaponKind { Pistol, Shotgun, Rifle = 7 };

struct Stats {
    int   Health = 100;
    float Speed  = 1.5f;
    // Needed by the defaulted comparison of Loadout, which holds Stats both directly and in a
    // vector.
    bool operator==(const Stats&) const = default;
};
ENGINE_JSON_RECORD(Stats, Health, Speed)

struct Loadout {
    std::string              Name = "default";
    WeaponKind               Kind = WeaponKind::Pistol;
    float                    Damage = 1.1f;
    double                   Precise = 0.1;
    std::vector<float>       Spread;
    std::vector<std::string> Tags;
    // std::vector<bool> hands out proxy objects instead of bool references, so reading and writing
    // its elements is worth covering apart from the other vectors.
    std::vector<bool>        Flags;
    Stats                    Base;
    std::vector<Stats>       Levels;
    bool operator==(const Loadout&) const = default;
};
ENGINE_JSON_RECORD(Loadout, Name, Kind, Damage, Precise, Spread, Tags, Flags, Base, Levels)

TEST(Json, DefaultRecordIsWrittenCompactInDeclarationOrder) {
    EXPECT_EQ(engine::ToJsonText(Progress{}),
              R"({"MoneyCount":0,"DamageUpgradeLevel":0,"UnlockedWeapons":[0],"IsFirstStart":true})");
}

TEST(Json, ReadingMatchesByNameIgnoresUnknownAndKeepsDefaultsForMissing) {
    // The members come in another order than declared, and the unknown ones include nested arrays,
    // objects and a null, all of which must be skipped without disturbing the known ones.
    auto progress = engine::FromJsonText<Progress>(
        R"({"Unknown":{"Deep":[1,{"x":null}]},"DamageUpgradeLevel":3,"MoneyCount":250,"Other":"x"})");
    EXPECT_EQ(progress.MoneyCount, 250);
    EXPECT_EQ(progress.DamageUpgradeLevel, 3);
    EXPECT_EQ(progress.UnlockedWeapons, std::vector<int>{0});
    EXPECT_TRUE(progress.IsFirstStart);

    // Progress has no operator==, so the two records are compared through their text.
    auto empty = engine::FromJsonText<Progress>("{}");
    EXPECT_EQ(engine::ToJsonText(empty), engine::ToJsonText(Progress{}));
}

TEST(Json, PresentArrayReplacesTheDefaultOne) {
    EXPECT_TRUE(engine::FromJsonText<Progress>(R"({"UnlockedWeapons":[]})").UnlockedWeapons.empty());
    // Appending to the default {0} would give {0, 2, 1, 3} here.
    EXPECT_EQ(engine::FromJsonText<Progress>(R"({"UnlockedWeapons":[2,1,3]})").UnlockedWeapons,
              (std::vector<int>{2, 1, 3}));
}

TEST(Json, NestedRecordsVectorsEnumsAndFloatsRoundTrip) {
    Loadout loadout;
    // Mixes characters that JSON must escape with UTF-8 sequences of two, three and four bytes.
    loadout.Name    = "Quote \" backslash \\ newline \n tab \t Größe 日本 🎮";
    loadout.Kind    = WeaponKind::Rifle;
    loadout.Damage  = 2.75f;
    loadout.Precise = 1.0 / 3.0;
    loadout.Spread  = {0.1f, -3.5f, 1e-7f};
    loadout.Tags    = {"a", "", "{}"};
    loadout.Flags   = {true, false, true};
    loadout.Base    = {7, 0.25f};
    loadout.Levels  = {{1, 1.1f}, {2, 2.2f}};

    std::string text = engine::ToJsonText(loadout);
    // Compares all members, floats included, for exact equality, so a lost digit fails here.
    EXPECT_EQ(engine::FromJsonText<Loadout>(text), loadout);
    // The comma in the pattern ends the number, so 70 would not match.
    EXPECT_NE(text.find(R"("Kind":7,)"), std::string::npos) << text;
    // A float widened to double before printing would show up as 1.10000002..., so this also pins
    // the short form inside nested records.
    EXPECT_NE(text.find(R"("Levels":[{"Health":1,"Speed":1.1},{"Health":2,"Speed":2.2}])"), std::string::npos)
        << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "line breaks inside strings must be escaped";
}

TEST(Json, FloatsRoundTripExactlyAndShortly) {
    // Covers the edges of float: 16777216 is 2^24, beyond which not every integer fits, and the
    // last entries are the largest, the smallest normal and the smallest subnormal values.
    const float values[] = {1.1f, 0.1f, -0.0f, 16777216.0f, 123456.789f, 3.0e-38f,
                            FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        Stats stats{0, value};
        auto  back = engine::FromJsonText<Stats>(engine::ToJsonText(stats));
        EXPECT_EQ(back.Speed, value) << engine::ToJsonText(stats);
        // -0.0f equals 0.0f, so the comparison above cannot notice a lost sign.
        EXPECT_EQ(std::signbit(back.Speed), std::signbit(value));
    }
    EXPECT_EQ(engine::ToJsonText(Stats{1, 1.1f}), R"({"Health":1,"Speed":1.1})");
    // A whole number keeps its ".0" in the text, although reading accepts it without one.
    EXPECT_EQ(engine::ToJsonText(Stats{1, 2.0f}), R"({"Health":1,"Speed":2.0})");
    EXPECT_EQ(engine::FromJsonText<Stats>(R"({"Speed":3})").Speed, 3.0f) << "an integer is a valid float";
}

// One input that must fail. Path is compared exactly and is empty when the text as a whole is at
// fault; Reason only has to occur somewhere in the reported reason.
struct BadText {
    const char* Text;
    const char* Path;
    const char* Reason;
};

TEST(Json, BadTextThrowsJsonErrorNamingTheMember) {
    // The two range cases lie just outside 32-bit limits: 4294967296 is 2^32, which would wrap to
    // 0 if cut to 32 bits, and -2147483649 is one below the smallest int.
    const BadText cases[] = {
        {"", "", "invalid JSON text"},
        {"{", "", "invalid JSON text"},
        {R"({"MoneyCount":1} trailing)", "", "invalid JSON text"},
        {"[1,2]", "", "expected an object (Progress), got array"},
        {"null", "", "expected an object (Progress), got null"},
        {R"({"MoneyCount":"7"})", "MoneyCount", "expected an integer, got string"},
        {R"({"MoneyCount":null})", "MoneyCount", "expected an integer, got null"},
        {R"({"MoneyCount":1.5})", "MoneyCount", "expected an integer, got a fractional number"},
        {R"({"MoneyCount":4294967296})", "MoneyCount", "out of range"},
        {R"({"MoneyCount":-2147483649})", "MoneyCount", "out of range"},
        {R"({"IsFirstStart":1})", "IsFirstStart", "expected a boolean, got number"},
        {R"({"UnlockedWeapons":5})", "UnlockedWeapons", "expected an array, got number"},
        {R"({"UnlockedWeapons":[0,"1"]})", "UnlockedWeapons[1]", "expected an integer, got string"},
    };
    for (const BadText& bad : cases) {
        SCOPED_TRACE(bad.Text);
        try {
            engine::FromJsonText<Progress>(bad.Text);
            // Reached only when nothing was thrown; without it, accepted bad text would pass the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const engine::JsonError& error) {
            EXPECT_EQ(error.Path(), bad.Path);
            EXPECT_NE(error.Reason().find(bad.Reason), std::string::npos) << error.Reason();
            EXPECT_NE(std::string(error.what()).find(bad.Path), std::string::npos) << error.what();
        }
    }
}

TEST(Json, ANumberTooLargeForADoubleIsAJsonError) {
    // The largest double is about 1.8e308, so the text is valid JSON but its value cannot be held.
    EXPECT_THROW(engine::FromJsonText<double>("1e999"), engine::JsonError);
}

TEST(Json, ErrorPathLeadsThroughNestedRecordsAndArrays) {
    // 1e39 fits a double but not a float, whose limit is about 3.4e38, so that case must fail when
    // the element is narrowed to float.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Levels":[{"Health":1},{"Health":"x"}]})", "Levels[1].Health"},
        {R"({"Base":{"Speed":true}})", "Base.Speed"},
        {R"({"Base":[]})", "Base"},
        {R"({"Spread":[1,2,1e39]})", "Spread[2]"},
        {R"({"Kind":"Rifle"})", "Kind"},
        {R"({"Flags":[true,0]})", "Flags[1]"},
    };
    for (auto [text, path] : cases) {
        std::string error;
        EXPECT_FALSE(engine::TryFromJsonText<Loadout>(text, &error).has_value()) << text;
        // The quotes make the match exact: 'Base' is not found in a message about 'Base.Speed'.
        EXPECT_NE(error.find(std::string("'") + path + "'"), std::string::npos) << error;
    }
}

TEST(Json, TryFromJsonTextReturnsTheRecordOnGoodText) {
    // Filled beforehand to show that success leaves the caller's string alone.
    std::string error = "untouched";
    auto        progress = engine::TryFromJsonText<Progress>(R"({"MoneyCount":5})", &error);
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->MoneyCount, 5);
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(engine::TryFromJsonText<Progress>("not json").has_value());
}

TEST(Json, InvalidUtf8IsReplacedNotFatal) {
    Loadout loadout;
    loadout.Name = "bad \xFF\xFE byte";
    std::string text = engine::ToJsonText(loadout);
    // EF BF BD is U+FFFD, the replacement character. The two bad bytes give two of them, and the
    // text around them survives.
    EXPECT_EQ(engine::FromJsonText<Loadout>(text).Name, "bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
}

TEST(Json, DeeplyNestedTextIsAnErrorNotACrash) {
    // A parser that recurses once per bracket could exhaust the stack at this depth, and a crash
    // would take the whole test program down. Both the closed and the unclosed form must end in a
    // JsonError.
    std::string text(200'000, '[');
    text += std::string(200'000, ']');
    EXPECT_THROW(engine::FromJsonText<Progress>(text), engine::JsonError);
    EXPECT_THROW(engine::FromJsonText<Progress>(std::string(200'000, '[')), engine::JsonError);
}

TEST(Json, PlainValuesWorkWithoutARecord) {
    EXPECT_EQ(engine::ToJsonText(std::vector<float>{1.1f, 2.5f}), "[1.1,2.5]");
    EXPECT_EQ(engine::FromJsonText<std::vector<std::string>>(R"(["a","b"])"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(engine::FromJsonText<WeaponKind>("7"), WeaponKind::Rifle);
}

} // namespace jsontests
