// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/charactersheet.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "savefile/numberconversion.h"
#include "savefile/skilltables.h"

namespace tallowby {

namespace {

// Experience at the ends of the level bands, T[0] to T[99].
constexpr std::array<std::uint32_t, CharacterSheet::kExperienceTableSize> kExperienceTable{
    0,          500,        1500,       3750,       7875,       14175,      22680,      32886,      44396,
    57715,      72144,      90180,      112725,     140906,     176132,     220165,     275207,     344008,
    430010,     537513,     671891,     839864,     1049830,    1312287,    1640359,    2050449,    2563061,
    3203826,    3902260,    4663553,    5493363,    6397855,    7383752,    8458379,    9629723,    10906488,
    12298162,   13815086,   15468534,   17270791,   19235252,   21376515,   23710491,   26254525,   29027522,
    32050088,   35344686,   38935798,   42850109,   47116709,   51767302,   56836449,   62361819,   68384473,
    74949165,   82104680,   89904191,   98405658,   107672256,  117772849,  128782495,  140783010,  153863570,
    168121381,  183662396,  200602101,  219066380,  239192444,  261129853,  285041630,  311105466,  339515048,
    370481492,  404234916,  441026148,  481128591,  524840254,  572485967,  624419793,  681027665,  742730244,
    809986056,  883294891,  963201521,  1050299747, 1145236814, 1248718217, 1361512946, 1484459201, 1618470619,
    1764543065, 1923762030, 2097310703, 2286478756, 2492671933, 2717422497, 2962400612, 3229426756, 3520485254,
    3837739017,
};

// The bits of Progression and StatusFlags that the difficulty and hardcore lists set.
constexpr WordBits kProgressionLowBit{0, 1};
// Two bits wide, so it holds 0 to 3, the same numbers as the rows of the difficulty list. Put
// replaces only these bits and keeps the rest of the byte.
constexpr WordBits kProgressionDifficulty{2, 2};
constexpr WordBits kStatusHardcore{2, 1};
// Read only together with the hardcore bit: HardcoreIndex ignores it on a character that is not
// hardcore.
constexpr WordBits kStatusDied{3, 1};

// What each item of the difficulty list writes: bit 0, and bits 2-3.
struct DifficultyChoice {
    std::uint32_t lowBit;
    std::uint32_t difficulty;
};
// Row order matters: DifficultyIndex reads bits 2-3 back as the list index, so row i must hold i
// as its second number. Row 3 sets bits 0, 2 and 3, which is 13.
constexpr DifficultyChoice kDifficultyChoices[] = {{0, 0}, {1, 1}, {0, 2}, {1, 3}};

// What each item of the hardcore list writes: bit 2 (hardcore), bit 3 (died).
struct HardcoreChoice {
    std::uint32_t hardcore;
    std::uint32_t died;
};
// The rows must stay in the order HardcoreIndex returns: 0 not hardcore, 1 live, 2 dead. Row 0
// also clears the died bit, so it does not linger when a dead character is made non-hardcore.
constexpr HardcoreChoice kHardcoreChoices[] = {{0, 0}, {1, 0}, {1, 1}};

// The value of each box of the attributes panel, in PanelBox order.
using D = CharacterDocument;
using layout::Stat;
// PanelValue and SetPanelValues index this by box position, so reordering PanelBox without
// reordering this array would write values to the wrong stats.
constexpr std::array<Stat, CharacterSheet::kPanelBoxCount> kPanelStats{
    Stat::Strength, Stat::Energy, Stat::Dexterity, Stat::Vitality, Stat::Life,
    Stat::MaxLife,  Stat::Mana,   Stat::MaxMana,   Stat::Stamina,  Stat::MaxStamina,
};

// Converts an edit box's text, showing the error box when it does not convert.
std::optional<std::int32_t> ConvertInteger(Dialogs& dialogs, std::string_view text) {
    const auto value = ToInteger(text);
    if (!value) dialogs.ConversionError(InvalidIntegerText(text));
    return value;
}

// Stores unspent points only when they differ from the document's value, so leaving the box
// untouched makes no change at all. The typed number is returned either way, for the box to show.
std::optional<std::int32_t> CommitPoints(D& document, Dialogs& dialogs, Stat stat, std::string_view text) {
    const auto value = ConvertInteger(dialogs, text);
    if (!value) return std::nullopt;
    if (document.StatWouldChange(stat, static_cast<std::uint32_t>(*value)))
        document.Change([&](CharacterEdit& e) { e.EditStat(stat, static_cast<std::uint32_t>(*value)); });
    return value;
}

// Unlike CommitPoints, this calls Change even for an equal amount. The comparison is unsigned, so
// a negative entry counts as too high: at level 12 the limit is 2 x 50000 + 50000 = 150000, and
// typing -1 (4294967295 unsigned) shows the message and stores 150000.
std::optional<std::int32_t> CommitGold(D& document, Dialogs& dialogs, Stat stat, std::string_view text) {
    const auto value = ConvertInteger(dialogs, text);
    if (!value) return std::nullopt;
    const std::uint32_t limit = CharacterSheet::GoldLimit(document.GetLevel());
    const bool tooHigh = static_cast<std::uint32_t>(*value) > limit;
    const std::uint32_t stored = tooHigh ? limit : static_cast<std::uint32_t>(*value);
    if (tooHigh) dialogs.Message(MessageId::GoldTooHigh, MessageId::GoldTooHighCaption);
    document.Change([&](CharacterEdit& e) { e.EditStat(stat, stored); });
    return static_cast<std::int32_t>(stored);
}

// The acts, quests and flags that COW LEVEL changes.
using QF = QuestTables::QuestFlag;
constexpr int kActI = 0;
constexpr int kActIV = 3;
// Quest numbers count from 0 within their act, as GetQuestWord and SetQuestWord take them, so they
// mean nothing without the act beside them.
constexpr int kTerrorsEnd = 1;     // act IV
constexpr int kHellsForge = 2;     // act IV
constexpr int kSearchForCain = 3;  // act I
constexpr QF kBossFlagsSet[] = {QF::CompletionFlag1, QF::CompletionFlag2};
constexpr QF kCainFlagsSet[] = {QF::Reward, QF::QuestStarted, QF::Stage4, QF::CompletionFlag2, QF::MultiplayerDone};
constexpr QF kCainFlagsCleared[] = {QF::CompletionFlag1, QF::Stage1, QF::Stage2, QF::Stage3, QF::Stage5, QF::Stage6};

// Works on a 32-bit copy and folds the flags in one at a time. Bits not named in the list come
// back as they were.
std::uint16_t WithFlags(std::uint16_t word, std::span<const QF> flags, bool on) {
    std::uint32_t w = word;
    for (const QF flag : flags) w = QuestTables::Info(flag).bits.Put(w, on ? 1 : 0);
    return static_cast<std::uint16_t>(w);
}

// The three checks build on each other, and the order within them counts: QuestCount is asked only
// about an act already known to be in range.
bool ValidDifficulty(int d) { return d >= 0 && d < QuestTables::kDifficultyCount; }
bool ValidAct(int d, int a) { return ValidDifficulty(d) && a >= 0 && a < QuestTables::kActCount; }
bool ValidQuest(int d, int a, int q) { return ValidAct(d, a) && q >= 0 && q < QuestTables::QuestCount(a); }

}  // namespace

// Keeps references and no copies, so the document and the dialogs must outlive the sheet. Queries
// read the document afresh at the time of the call.
CharacterSheet::CharacterSheet(CharacterDocument& document, Dialogs& dialogs)
    : document_(document), dialogs_(dialogs) {}

// --- The experience table and the rules that use it ---------------------------

const std::array<std::uint32_t, CharacterSheet::kExperienceTableSize>& CharacterSheet::ExperienceTable() {
    return kExperienceTable;
}

// Walks down while the band starts above the experience, then up while it ends below it. A shared
// band end belongs to both levels, so the starting level decides: 500 gives level 1 when starting
// from 1, but level 2 when coming down from 5. Starting at 1 or more, the result does not fall to
// 0, because T[0] is 0. Experience past T[99] gives 99.
std::uint32_t CharacterSheet::LevelForExperience(std::uint32_t level, std::uint32_t experience) {
    // The cap keeps both table reads below in range, since T[99] is the last entry.
    std::uint32_t l = std::min(level, kMaxLevel);
    while (l > 0 && kExperienceTable[l - 1] > experience) --l;
    while (l < kMaxLevel && kExperienceTable[l] < experience) ++l;
    return l;
}

// Level 2 spans 500 to 1500: 300 becomes 501, 2000 becomes 1500, and 500 itself stays. The extra
// one matters because 500 is also the top of level 1, while 501 belongs to level 2 alone. At level
// 0 both ends are 0, so the result is 0.
std::uint32_t CharacterSheet::ExperienceForLevel(std::uint32_t level, std::uint32_t experience) {
    const std::uint32_t l = std::min(level, kMaxLevel);
    // Level 0 has no entry before it; without this test the unsigned index would wrap around.
    const std::uint32_t lo = l >= 1 ? kExperienceTable[l - 1] : 0;
    const std::uint32_t hi = kExperienceTable[l];
    std::uint32_t e = experience;
    if (e < lo) e = lo + 1;
    if (e > hi) e = hi;
    return e;
}

// The division drops the remainder, so the limit rises in steps of five levels: 50000 for levels 0
// to 4, 100000 from level 5, and 1000000 at level 99.
std::uint32_t CharacterSheet::GoldLimit(std::uint32_t level) { return (level / 5) * 50000u + 50000u; }

// Wraps before casting, because casting a double outside the range of the integer type is
// undefined. 4294967301 gives 5, and -1.5 truncates to -1 and gives 4294967295. The value must be
// finite: fmod of an infinity is not a number.
std::uint32_t CharacterSheet::TruncateToLow32Bits(double value) {
    // fmod is exact, so even numbers far beyond any integer type wrap correctly.
    constexpr double kWordRange = 4294967296.0;
    // fmod keeps the sign of its first argument, so a negative value leaves a negative remainder
    // that one more word range brings into 0 to 4294967295.
    double r = std::fmod(std::trunc(value), kWordRange);
    if (r < 0) r += kWordRange;
    return static_cast<std::uint32_t>(r);
}

// --- What the drop-downs show ---------------------------------------------------

int CharacterSheet::DifficultyIndex(const CharacterDocument& document) {
    return static_cast<int>(kProgressionDifficulty.Get(document.GetProgression()));
}

int CharacterSheet::ActDifficultyIndex(const CharacterDocument& document) {
    // The list has four rows but waypoints and quests exist for three difficulties, so 3 must be
    // lowered before it can serve as the d of the act and quest operations.
    return std::min(DifficultyIndex(document), QuestTables::kDifficultyCount - 1);
}

int CharacterSheet::HardcoreIndex(const CharacterDocument& document) {
    const std::uint32_t status = document.GetStatusFlags();
    if (kStatusHardcore.Get(status) == 0) return 0;
    return kStatusDied.Get(status) == 0 ? 1 : 2;
}

std::optional<int> CharacterSheet::ClassIndex(const CharacterDocument& document) {
    const int charClass = document.GetCharClass();
    if (!SkillTables::IsKnownClass(charClass)) return std::nullopt;
    return charClass;
}

// --- The character sheet ----------------------------------------------------------

void CharacterSheet::SetName(std::string_view text) {
    document_.Change([&](CharacterEdit& e) { e.SetCharName(std::string(text)); });
}

// Reads the byte, replaces the two fields and writes it back. Choosing index 2 when the byte is 5
// first clears bit 0, giving 4, then puts 2 in bits 2-3, giving 8.
void CharacterSheet::SetDifficulty(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kDifficultyChoices))) return;
    const DifficultyChoice& choice = kDifficultyChoices[index];
    std::uint32_t progression = document_.GetProgression();
    progression = kProgressionLowBit.Put(progression, choice.lowBit);
    progression = kProgressionDifficulty.Put(progression, choice.difficulty);
    document_.Change([&](CharacterEdit& e) { e.SetProgression(static_cast<std::uint8_t>(progression)); });
}

// Both bits are written for each choice, so going from dead to live clears the died bit: a status
// of 0x2C becomes 0x24 with index 1.
void CharacterSheet::SetHardcore(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kHardcoreChoices))) return;
    const HardcoreChoice& choice = kHardcoreChoices[index];
    std::uint32_t status = document_.GetStatusFlags();
    status = kStatusHardcore.Put(status, choice.hardcore);
    status = kStatusDied.Put(status, choice.died);
    document_.Change([&](CharacterEdit& e) { e.SetStatusFlags(static_cast<std::uint8_t>(status)); });
}

std::optional<std::uint16_t> CharacterSheet::SetSelectLevel(std::string_view text) {
    const auto value = ConvertInteger(dialogs_, text);
    if (!value) return std::nullopt;
    document_.Change([&](CharacterEdit& e) { e.SetSelectLevel(static_cast<std::uint32_t>(*value)); });
    // Read back from the document, not taken from the typed number, because storing may cut it:
    // 65537 is stored and shown as 1.
    return document_.GetSelectLevel();
}

// The converted values wait in an array so that the error box, if any, appears before the document
// is touched and the good boxes before it still go in together.
CharacterSheet::StatsUpdate CharacterSheet::SetPanelValues(const PanelTexts& texts) {
    // Converted up to the first text that does not convert (its error shown),
    // then stored as one change.
    std::array<std::int32_t, kPanelBoxCount> values{};
    StatsUpdate result;
    // The counter lives in the result, so wherever the loop stops it already says how many boxes
    // are good.
    for (; result.committed < kPanelBoxCount; ++result.committed) {
        const auto value = ConvertInteger(dialogs_, texts[result.committed]);
        if (!value) break;
        values[result.committed] = *value;
    }
    // When the first box fails there is nothing to store, and leaving here avoids an empty change
    // that would mark the document modified.
    if (result.committed == 0) return result;
    document_.Change([&](CharacterEdit& e) {
        for (std::size_t i = 0; i < result.committed; ++i) {
            // A box left as it was leaves its value, and its bit, alone.
            const auto value = static_cast<std::uint32_t>(values[i]);
            if (document_.StatWouldChange(kPanelStats[i], value)) e.EditStat(kPanelStats[i], value);
            // Read after the edit, so a box shows what was kept and not what was typed: 16777217
            // in the life box comes back as 1, its low 24 bits.
            result.shown[i] = document_.StatValue(kPanelStats[i]);
        }
    });
    return result;
}

std::int64_t CharacterSheet::PanelValue(PanelBox box) const {
    return document_.StatValue(kPanelStats[static_cast<std::size_t>(box)]);
}

std::optional<std::int32_t> CharacterSheet::SetStatPoints(std::string_view text) {
    return CommitPoints(document_, dialogs_, Stat::StatPoints, text);
}

std::optional<std::int32_t> CharacterSheet::SetSkillPoints(std::string_view text) {
    return CommitPoints(document_, dialogs_, Stat::SkillPoints, text);
}

// Uses ToNumber because the upper table entries, up to 3837739017, do not fit the signed 32-bit
// result of ToInteger. Typing 2000.9 at level 1 stores 2000 and moves the level to 3, whose band
// is 1500 to 3750.
std::optional<CharacterSheet::LevelAndExperience> CharacterSheet::SetExperience(std::string_view text) {
    const auto number = ToNumber(text);
    if (!number) {
        dialogs_.ConversionError(InvalidNumberText(text));
        return std::nullopt;
    }
    const std::uint32_t experience = TruncateToLow32Bits(*number);
    document_.Change([&](CharacterEdit& e) {
        e.EditStat(Stat::Experience, experience);
        // The level still in the document is the starting point of the search, so experience on a
        // shared band end keeps the current level where it can.
        e.EditStat(Stat::Level, LevelForExperience(document_.GetLevel(), experience));
    });
    return LevelAndExperience{static_cast<std::int32_t>(document_.GetLevel()), document_.GetExperience()};
}

// Sets the level first and then fits the experience to it, the reverse of SetExperience. Typing
// 120 with no experience gives level 99 and 3520485255, one above the lower end of its band.
std::optional<CharacterSheet::LevelAndExperience> CharacterSheet::SetLevel(std::string_view text) {
    const auto value = ConvertInteger(dialogs_, text);
    if (!value) return std::nullopt;
    const auto level = static_cast<std::uint32_t>(*value);
    document_.Change([&](CharacterEdit& e) {
        e.EditStat(Stat::Level, level > kMaxLevel ? kMaxLevel : level);
        // Relies on the level edit above being visible through the document already; swapping the
        // two lines would fit the experience to the old level.
        e.EditStat(Stat::Experience, ExperienceForLevel(document_.GetLevel(), document_.GetExperience()));
    });
    return LevelAndExperience{static_cast<std::int32_t>(document_.GetLevel()), document_.GetExperience()};
}

std::optional<std::int32_t> CharacterSheet::SetGoldOnPerson(std::string_view text) {
    return CommitGold(document_, dialogs_, Stat::Gold, text);
}

std::optional<std::int32_t> CharacterSheet::SetGoldInStash(std::string_view text) {
    return CommitGold(document_, dialogs_, Stat::StashGold, text);
}

// --- Skills ------------------------------------------------------------------------

std::span<const char* const> CharacterSheet::SetClass(int selectedIndex) {
    // Change is called even without a selection, since the call itself counts as a change of the
    // document; only the class is left alone.
    document_.Change([&](CharacterEdit& e) {
        if (selectedIndex >= 0) e.SetCharClass(static_cast<std::uint32_t>(selectedIndex));
    });
    if (selectedIndex < 0) return {};
    return SkillTables::SkillNames(selectedIndex);
}

std::optional<unsigned> CharacterSheet::SkillLevel(int selectedSlot) const {
    if (selectedSlot < 0 || selectedSlot >= CharacterDocument::kSkillCount) return std::nullopt;
    return document_.GetSkillLevel(selectedSlot);
}

std::optional<std::int32_t> CharacterSheet::SetSkillLevel(int selectedSlot, std::string_view text) {
    // Checked before converting, so that bad text raises no error box when there is no skill to
    // apply it to.
    if (selectedSlot < 0 || selectedSlot >= CharacterDocument::kSkillCount) return std::nullopt;
    const auto value = ConvertInteger(dialogs_, text);
    if (!value) return std::nullopt;
    // Compares the whole typed number, not its low byte. Typing 276 on a slot at 20 therefore
    // makes a change that stores 20 again, and 276 is returned.
    if (*value != document_.GetSkillLevel(selectedSlot))
        document_.Change([&](CharacterEdit& e) { e.SetSkillLevel(selectedSlot, static_cast<std::uint8_t>(*value)); });
    return value;
}

// One Change around the loop makes the edits of all the slots a single change of the document.
void CharacterSheet::MaxAllSkills() {
    document_.Change([&](CharacterEdit& e) {
        for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) e.SetSkillLevel(slot, kMaxSkillLevel);
    });
}

// --- Acts, waypoints and quests -----------------------------------------------------

CharacterSheet::ActPage CharacterSheet::PageOfAct(int d, int a) const {
    ActPage page;
    if (!ValidAct(d, a)) return page;
    page.open = document_.GetActOpenByte(d, a) != 0 || a == kActI;
    const std::uint32_t word = document_.GetWaypointWord(d);
    // Runs over all nine boxes, also for act IV, whose bits start at 27. Its box 6 would need bit
    // 32, so WaypointBitInWord must be asked before the bit is read.
    for (int k = 1; k <= QuestTables::kMaxWaypoints; ++k)
        page.waypoints[static_cast<std::size_t>(k - 1)] =
            QuestTables::WaypointBitInWord(a, k) && QuestTables::WaypointBit(a, k).Get(word) != 0;
    page.waypointCount = QuestTables::WaypointCount(a);
    page.waypointNames = QuestTables::WaypointNames(a);
    page.questNames = QuestTables::QuestNames(a);
    return page;
}

// Ticking and unticking are not mirror images: a byte of 0x40 becomes 0x41 when ticked, but 0 when
// unticked, because PageOfAct takes any nonzero byte as open.
void CharacterSheet::SetActOpen(int d, int a, bool ticked) {
    if (!ValidAct(d, a)) return;
    document_.Change([&](CharacterEdit& e) {
        if (a == kActI) return;
        const std::uint32_t open = ticked ? QuestTables::kActOpenBit.Put(document_.GetActOpenByte(d, a), 1) : 0;
        e.SetActOpenByte(d, a, static_cast<std::uint8_t>(open));
    });
}

// Starts from the current word, which holds the bits of all four acts, and stops at WaypointCount,
// not at nine as PageOfAct does. For act IV that leaves bits 30 and 31 alone even though the page
// shows them in boxes 4 and 5.
void CharacterSheet::SetWaypoints(int d, int a, const WaypointBoxes& boxes) {
    if (!ValidAct(d, a)) return;
    std::uint32_t word = document_.GetWaypointWord(d);
    for (int k = 1; k <= QuestTables::WaypointCount(a); ++k)
        word = QuestTables::WaypointBit(a, k).Put(word, boxes[static_cast<std::size_t>(k - 1)] ? 1 : 0);
    document_.Change([&](CharacterEdit& e) { e.SetWaypointWord(d, word); });
}

CharacterSheet::QuestBoxes CharacterSheet::QuestFlags(int d, int a, int q) const {
    QuestBoxes boxes{};
    if (!ValidQuest(d, a, q)) return boxes;
    const std::uint16_t word = document_.GetQuestWord(d, a, q);
    const auto flags = QuestTables::QuestFlags();
    // Box i belongs to entry i of the flag table, here and in SetQuestFlags, so the two must go on
    // using the same order or a click would change another flag.
    for (std::size_t i = 0; i < flags.size(); ++i) boxes[i] = flags[i].bits.Get(word) != 0;
    return boxes;
}

void CharacterSheet::SetQuestFlags(int d, int a, int q, const QuestBoxes& boxes) {
    if (!ValidQuest(d, a, q)) return;
    // Starting from the stored word is what preserves the bits that have no box.
    std::uint32_t word = document_.GetQuestWord(d, a, q);
    const auto flags = QuestTables::QuestFlags();
    for (std::size_t i = 0; i < flags.size(); ++i) word = flags[i].bits.Put(word, boxes[i] ? 1 : 0);
    document_.Change([&](CharacterEdit& e) { e.SetQuestWord(d, a, q, static_cast<std::uint16_t>(word)); });
}

void CharacterSheet::SetAllWaypoints(int d) {
    if (!ValidDifficulty(d)) return;
    document_.Change([&](CharacterEdit& e) {
        // The OR only adds bits, so anything else in the word survives.
        e.SetWaypointWord(d, document_.GetWaypointWord(d) | QuestTables::kAllWaypoints);
        // Starts after act I, whose byte holds other quest bits and which PageOfAct shows as open
        // anyway.
        for (int a = kActI + 1; a < QuestTables::kActCount; ++a)
            e.SetActOpenByte(
                d, a, static_cast<std::uint8_t>(QuestTables::kActOpenBit.Put(document_.GetActOpenByte(d, a), 1)));
    });
}

// This overwrites and does not merge: whatever the covered bytes held is replaced by the image.
// The quest block must be at least as long as the image, since the copy makes no check of its own.
void CharacterSheet::CompleteAllQuests(int d) {
    if (!ValidDifficulty(d)) return;
    const auto& image = QuestTables::CompleteQuestsImage();
    document_.Change([&](CharacterEdit& e) { std::copy(image.begin(), image.end(), e.QuestBlock(d).begin()); });
}

std::optional<CharacterSheet::QuestPlace> CharacterSheet::OpenCowLevel(int d) {
    if (!ValidDifficulty(d)) return std::nullopt;
    document_.Change([&](CharacterEdit& e) {
        for (const int q : {kTerrorsEnd, kHellsForge})
            e.SetQuestWord(d, kActIV, q, WithFlags(document_.GetQuestWord(d, kActIV, q), kBossFlagsSet, true));
        // Both steps work on this local copy, so the word is written once, in its final state. The
        // set list (five flags) and the cleared list (six) share no flag, so their order does not
        // matter, and together they fix all eleven.
        std::uint16_t cain = document_.GetQuestWord(d, kActI, kSearchForCain);
        cain = WithFlags(cain, kCainFlagsSet, true);
        cain = WithFlags(cain, kCainFlagsCleared, false);
        e.SetQuestWord(d, kActI, kSearchForCain, cain);
    });
    return QuestPlace{kActI, kSearchForCain};
}

}  // namespace tallowby
