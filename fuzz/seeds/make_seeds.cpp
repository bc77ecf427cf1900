// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Writes the seed corpora of the fuzz targets into OUTDIR/<target>/, every
// input built by our own code: saves from the test suite's SaveBuilder, item
// files through WriteItemFile, payloads through MakeClipboardPayload, and
// user.reg texts written out here. Each seed shows the fuzzer one shape the
// readers must handle, whole or damaged.
//
//   make_fuzz_seeds OUTDIR
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "items/clipboardpayload.h"
#include "items/itemfile.h"
#include "savefile/savelayout.h"
#include "tests/support/savebuilder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using tallowby::ItemRecord;
using tallowby::SetBits;
using tallowby::WriteLE;
using tallowby::test::MakeEarRecord;
using tallowby::test::MakeGemRecordOf;
using tallowby::test::MakeRecord;
using tallowby::test::SaveBuilder;
namespace layout = tallowby::layout;
namespace statbit = tallowby::test::statbit;

// Ties one target's output folder to the ways a seed gets there: Put for bytes or text already in
// memory, PathOf for a writer that opens its own file. Methods are const and the folder is fixed
// at construction, so seeds may be written in any order; two seeds with one name leave just the
// later one.
class SeedWriter {
public:
    // create_directories makes missing parents too and accepts a folder that is already there, so
    // the program can run again over the same OUTDIR.
    explicit SeedWriter(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

    // Truncation makes a rerun replace a seed instead of leaving the tail of a longer older one.
    void Put(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also lands here: it leaves the stream in a failed state and the write then
        // does nothing.
        if (!out) throw std::runtime_error("cannot write " + (folder_ / name).string());
    }
    // Copies character for character with no terminator added, so the text overload gives exactly
    // the string's own bytes.
    void Put(const std::string& name, const std::string& text) const { Put(name, Bytes(text.begin(), text.end())); }
    // For WriteItemFile, which takes a path; the name is joined to the folder but no file is made
    // here.
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

// Works on its own copy, so the caller can cut the same input several times. A size beyond the end
// leaves the bytes as they are: 100 bytes cut to 300 stay 100, with no zero padding.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

// Returns the host record first and its gems after it, the order in which a builder's group is
// laid out. The host's gem count equals the gems that follow, so seeds that need a wrong count
// build their group by hand.
std::vector<ItemRecord> Gemmed(unsigned type, unsigned gems) {
    // The last argument keeps the low byte of the type: type 0x150 passes 0x50.
    std::vector<ItemRecord> group = {MakeRecord(type, gems, static_cast<std::uint8_t>(type))};
    // Steps of 5 give each gem of a group its own type: 0x150, 0x155, 0x15A.
    for (unsigned g = 0; g < gems; ++g) group.push_back(MakeGemRecordOf(0x150 + 5 * g));
    return group;
}

// A character with every optional value, items with and without gems, an ear
// and a corpse section.
SaveBuilder FullCharacter() {
    SaveBuilder b;
    b.Present(statbit::StatPoints, 5)
        .Present(statbit::SkillPoints, 2)
        .Present(statbit::Experience, 123456)
        .Present(statbit::Gold, 5000)
        .Present(statbit::StashGold, 70000);
    // Levels run from 0 to 20 and start again, so index 21 gets 0.
    for (std::size_t i = 0; i < b.skills.size(); ++i) b.skills[i] = static_cast<std::uint8_t>(i % 21);
    b.groups = {Gemmed(0x19, 0), Gemmed(0x2A, 1), Gemmed(0x3B, 3), {MakeEarRecord("Rival")}};
    // The flag is separate from the groups: SaveSeeds clears the groups and still gets a corpse
    // section, with no items in it.
    b.corpse = true;
    b.corpseGroups = {Gemmed(0x44, 2)};
    return b;
}

// A character of random bytes where the file leaves them free, with up to 20
// items of up to three gems, ears, and a corpse section or a short trailer.
Bytes RandomCharacter(std::minstd_rand& random) {
    // Gives 0 to n - 1; n must not be 0. The engine is captured by reference, so each draw moves
    // on the sequence shared with the next characters.
    auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    SaveBuilder b;
    for (std::size_t i = layout::kEarlySignature.size(); i < b.header.size(); ++i)
        b.header[i] = static_cast<std::uint8_t>(random());
    // Any combination of the 16 values of the stats section, each random.
    WriteLE(b.header.data(), layout::StatPresence, 0);
    // The loop over the header has also filled its presence field, which is why that field is
    // cleared first and the draw is handed to the builder here.
    b.presence = static_cast<std::uint32_t>(random());
    for (auto& w : b.words) w = static_cast<std::uint32_t>(random());
    for (auto& s : b.skills) s = static_cast<std::uint8_t>(below(21));
    // 0 to 20 items; none at all is a valid draw.
    const unsigned items = below(21);
    for (unsigned i = 0; i < items; ++i) {
        if (below(6) == 0) {
            b.groups.push_back({MakeEarRecord("Ear" + std::to_string(i), static_cast<std::uint8_t>(random()))});
            continue;
        }
        // Types 0 to 0x1FF with 0 to 3 gems, before the random bytes below disturb the host.
        auto group = Gemmed(below(0x200), below(4));
        // The first two bytes keep what MakeRecord wrote; about a quarter of the others become
        // random. The gems in the group are left alone.
        for (std::size_t k = 2; k < group[0].size(); ++k)
            if (below(4) == 0) group[0][k] = static_cast<std::uint8_t>(random());
        // A 27-byte record with 27-byte gems: the bits that would make it a
        // record of 1.04-1.06 stay clear.
        SetBits(group[0], tallowby::field::NewRecordMark, 0);
        // These bits must be set after the loop above, which may have written over them.
        SetBits(group[0], tallowby::field::IsEar, 0);
        // The random bytes can also hit the gem count, so it is taken again from the group: a host
        // with 3 gems is 4 records and gets 3. Otherwise the records after it would be read out of
        // step.
        SetBits(group[0], tallowby::field::GemCount, static_cast<std::uint32_t>(group.size() - 1));
        b.groups.push_back(std::move(group));
    }
    if (below(2) == 0) {
        b.corpse = true;
        // As with the item records, the first two bytes stay as the builder has them, so the
        // section can still be recognised.
        for (std::size_t i = 2; i < b.corpseBlock.size(); ++i) b.corpseBlock[i] = static_cast<std::uint8_t>(random());
        // 0 to 3, so a corpse section without items occurs too.
        const unsigned corpse = below(4);
        for (unsigned i = 0; i < corpse; ++i) b.corpseGroups.push_back(Gemmed(below(0x200), below(4)));
    } else {
        // 0 to 15 bytes; with 0 the file ends right after the items.
        b.trailer.resize(below(16));
        for (auto& t : b.trailer) t = static_cast<std::uint8_t>(random());
    }
    return b.Build();
}

// A character of 1.04-1.06 play: 27-byte records beside 31-byte items with
// 15-byte gems, 15-byte potions in the belt and a 26-byte ear, on the corpse
// too.
SaveBuilder NewKindsCharacter() {
    using tallowby::LocationKind;
    // Goes through DiabloItem so that SetLocation writes the place into the record, whichever
    // record kind it is, and then hands the bare record back for the builder.
    auto at = [](ItemRecord r, LocationKind kind, int row, int column) {
        tallowby::DiabloItem item(r);
        item.SetLocation(kind, row, column);
        return item.Raw();
    };
    SaveBuilder b;
    b.Present(statbit::Experience, 5000).Present(statbit::Gold, 120);
    // The count of 2 must match the two simple gems that follow this record in its group.
    ItemRecord sword = tallowby::test::MakeExtendedRecord("lsd", 2, 0x00);
    SetBits(sword, tallowby::field::Socketed, 1);
    b.groups = {Gemmed(0x19, 1),
                {at(sword, LocationKind::Stash, 0, 0), tallowby::test::MakeSimpleGemRecord("gcv"),
                 tallowby::test::MakeSimpleGemRecord("skz")},
                {at(tallowby::test::MakeExtendedRecord("buc"), LocationKind::Equipped, 5, 0)},
                {at(tallowby::test::MakeSimpleRecord("hp1"), LocationKind::Belt, 0, 1)},
                {at(tallowby::test::MakeSimpleRecord("isc"), LocationKind::Inventory, 3, 9)},
                {at(tallowby::test::MakeEar26Record("Rival", 2, 30), LocationKind::Cube, 1, 1)},
                {MakeEarRecord("Old")}};
    b.corpse = true;
    // The order matters to SaveSeeds: its cuts count back from the end and expect a 31-byte
    // record, then a 15-byte one, as the last two.
    b.corpseGroups = {{tallowby::test::MakeExtendedRecord("jav")}, {tallowby::test::MakeSimpleRecord("tsc")}};
    // Eight bytes, the 8 that SaveSeeds subtracts before it reaches the last corpse record. A
    // change of length here moves all three cuts.
    b.trailer = {'J', 'M', 0, 0, 0, 0, 0, 0};
    return b;
}

// Runs once for each of the two targets that read saves. Damaged seeds are made in two ways:
// builder overrides for counts that lie, and cuts or single-byte edits of a finished file.
void SaveSeeds(const SeedWriter& out) {
    const Bytes newKinds = NewKindsCharacter().Build();
    out.Put("new-kinds", newKinds);
    // Cut inside the last corpse record (15 bytes), inside the bytes that tell
    // its kind, and inside a 31-byte record.
    out.Put("new-kinds-cut-in-record", Cut(newKinds, newKinds.size() - 8 - 4));
    // Takes off the trailer and the whole 15-byte record, then gives 3 bytes back, so 3 bytes of
    // that record remain.
    out.Put("new-kinds-cut-in-kind", Cut(newKinds, newKinds.size() - 8 - 15 + 3));
    // Takes off the trailer, the 15-byte record and 5 bytes of the record before it, which keeps
    // 26 of its 31 bytes.
    out.Put("new-kinds-cut-in-long-record", Cut(newKinds, newKinds.size() - 8 - 15 - 5));

    out.Put("empty-character", SaveBuilder().Build());
    const Bytes full = FullCharacter().Build();
    out.Put("full-character", full);
    out.Put("cut-in-header", Cut(full, 300));
    // Counted from the end of the header, so the cut stays 40 bytes into what follows it if the
    // header size changes.
    out.Put("cut-in-sections", Cut(full, layout::kHeaderSize + 40));
    // Ten bytes are less than one 27-byte record, so the last gem on the corpse is left with 17.
    out.Put("cut-in-record", Cut(full, full.size() - 10));

    SaveBuilder missing = FullCharacter();
    // The count says 9 where four groups follow. The corpse section is dropped so that no bytes
    // after the items can be taken for the missing five.
    missing.itemCountOverride = 9;
    missing.corpse = false;
    out.Put("fewer-items-than-count", missing.Build());

    SaveBuilder gems;
    // The host promises three gems and the file ends after one.
    gems.groups = {{MakeRecord(0x19, 3), MakeGemRecordOf(0x150)}};
    out.Put("fewer-gems-than-count", gems.Build());

    SaveBuilder gemWithGems;
    // The record in the gem's place claims two gems of its own, which are not there.
    gemWithGems.groups = {{MakeRecord(0x19, 1), MakeRecord(0x150, 2)}};
    out.Put("gem-with-gem-count", gemWithGems.Build());

    SaveBuilder corpse = FullCharacter();
    corpse.corpseMarker = {'X', 'Y'};
    // Four corpse items announced, one present, under a marker that does not match either.
    corpse.corpseCountOverride = 4;
    corpse.trailer = {1, 2, 3};
    out.Put("corpse-marker-differs", corpse.Build());

    SaveBuilder corpseCut = FullCharacter();
    // With the groups gone but the flag still set, the section's count is the last thing in the
    // file, so removing one byte cuts into the count itself.
    corpseCut.corpseGroups.clear();
    Bytes cut = corpseCut.Build();
    out.Put("corpse-count-cut", Cut(cut, cut.size() - 1));

    SaveBuilder trailer;
    trailer.groups = {Gemmed(0x19, 2)};
    trailer.trailer = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01};
    out.Put("short-trailer", trailer.Build());

    Bytes foreign = full;
    // One byte differs from the full character; everything after it is still laid out the same
    // way.
    foreign[4] = 0x60;  // another version
    out.Put("other-version", foreign);

    // The stats section as the game leaves values out: a dead hardcore
    // character (no current life), drained (no mana), tired (no stamina),
    // all three, every value present and none.
    using tallowby::test::PresenceCharacter;
    constexpr std::uint32_t kGame = tallowby::test::statbit::kEveryCharacter;
    SaveBuilder dead = PresenceCharacter(kGame & ~(1u << statbit::Life));
    dead.header[24] = 0x0C;
    out.Put("stats-dead-hardcore", dead.Build());
    out.Put("stats-drained", PresenceCharacter(kGame & ~(1u << statbit::Mana)).Build());
    out.Put("stats-tired", PresenceCharacter(kGame & ~(1u << statbit::Stamina)).Build());
    // Shifts bind tighter than |, so the brackets hold the three bits together and ~ clears them
    // all from the mask.
    out.Put("stats-dead-drained-tired",
            PresenceCharacter(kGame & ~(1u << statbit::Life | 1u << statbit::Mana | 1u << statbit::Stamina)).Build());
    // Bits 8 to 23, sixteen in a row, one for each value of the section.
    out.Put("stats-every-value", PresenceCharacter(0x00FFFF00u).Build());
    out.Put("stats-no-value", PresenceCharacter(0).Build());

    // The fixed start makes repeated runs of one build write the same 24 files. The engine is
    // shared by the loop, so one more draw inside RandomCharacter changes every later file as
    // well.
    std::minstd_rand random(20240611);
    for (int i = 0; i < 24; ++i) out.Put("random-" + std::to_string(i), RandomCharacter(random));
}

// Whole files come from WriteItemFile; the damaged ones are put together by hand, since the writer
// cannot be asked for a wrong length or a file that stops early.
void ItemFileSeeds(const SeedWriter& out) {
    struct Item {
        const char* name;
        ItemRecord record;
        std::string description;
    };
    const Item items[] = {
        {"plain", MakeRecord(0x19), ""},
        {"described", MakeRecord(0x2A, 0, 0x5A), "A sword of our own"},
        {"ear", MakeEarRecord("Rival"), "Taken at the gate"},
        {"long-description", MakeRecord(0x3B), std::string(5000, 'd')},
        {"extended", tallowby::test::MakeExtendedRecord("gax", 2, 0x21), "A 31-byte axe"},
        {"simple", tallowby::test::MakeSimpleRecord("hp1"), "A 15-byte potion"},
        {"new-ear", tallowby::test::MakeEar26Record("Rival", 4, 80), "A 26-byte ear"},
    };
    for (const auto& i : items) {
        tallowby::DiabloItem item(i.record);
        item.SetDescription(i.description);
        // The writer reports failure by its result, so it is turned into the exception that main
        // reports.
        if (!tallowby::WriteItemFile(out.PathOf(std::string(i.name) + ".ite"), item, false))
            throw std::runtime_error(std::string("cannot write the item file seed ") + i.name);
    }

    // The record claims three gems, though no gem records follow it in these files.
    const ItemRecord record = MakeRecord(0x19, 3, 0x33);
    Bytes head(record.begin(), record.end());
    out.Put("record-only", head);
    Bytes header = head;
    // The zero fill gives the fields after the record a known start; each variant below then sets
    // its own length.
    header.resize(tallowby::kItemFileHeaderSize, 0);
    // The pair is offset and width in bytes. The 27-byte record fills 0 to 26, the two footprint
    // numbers start at 27 and 31, and the description length at 35.
    WriteLE(header.data(), {27, 4}, 2);
    WriteLE(header.data(), {31, 4}, 3);
    // Ends after the first footprint number, with the second one absent.
    out.Put("cut-in-footprint", Cut(header, 31));
    // Keeps bytes 35 and 36, half of the four-byte length.
    out.Put("cut-in-length", Cut(header, 37));
    Bytes longer = header;
    // Promises 100000 bytes of description where 5 follow.
    WriteLE(longer.data(), {35, 4}, 100000);
    longer.insert(longer.end(), {'s', 'h', 'o', 'r', 't'});
    out.Put("length-past-end", longer);
    Bytes negative = header;
    // Reads as -16 when taken as a signed 32-bit number and as almost 4 GiB when unsigned.
    WriteLE(negative.data(), {35, 4}, 0xFFFFFFF0u);
    negative.insert(negative.end(), {'n', 'o'});
    out.Put("negative-length", negative);
    Bytes zero = header;
    // The length is right, eight bytes for eight; the zero in third place is what is being tried,
    // with text on both sides of it.
    WriteLE(zero.data(), {35, 4}, 8);
    zero.insert(zero.end(), {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'});
    out.Put("zero-in-description", zero);

    const ItemRecord extended = tallowby::test::MakeExtendedRecord("gax", 1, 0x44);
    // 29 bytes would be enough for a 27-byte record but not for this 31-byte one, so the reader
    // has to know the kind before it judges the size.
    out.Put("extended-cut-in-record", Bytes(extended.begin(), extended.begin() + 29));
    out.Put("extended-cut-in-kind", Bytes(extended.begin(), extended.begin() + 4));
}

// A payload is a four-byte gem count, the host record and then its gems. The odd sizes below
// follow from that with 27-byte records.
void ClipboardSeeds(const SeedWriter& out) {
    for (unsigned gems = 0; gems <= 3; ++gems) {
        tallowby::DiabloItem host(MakeRecord(0x19 + gems));
        for (unsigned g = 0; g < gems; ++g) host.AddGem(MakeGemRecordOf(0x150 + g));
        out.Put("gems-" + std::to_string(gems), tallowby::MakeClipboardPayload(host));
    }
    out.Put("ear", tallowby::MakeClipboardPayload(tallowby::DiabloItem(MakeEarRecord("Rival"))));

    tallowby::DiabloItem host(MakeRecord(0x19));
    for (unsigned g = 0; g < 3; ++g) host.AddGem(MakeGemRecordOf(0x150 + g));
    const Bytes full = tallowby::MakeClipboardPayload(host);
    // Changes the count and the size independently of each other. A larger size is filled with
    // 0xEE, so bytes past the real payload are recognisable; the size must be at least 4 to hold
    // the count.
    auto withCount = [&](std::uint32_t n, std::size_t size) {
        Bytes b = full;
        b.resize(size, 0xEE);
        WriteLE(b.data(), {0, 4}, n);
        return b;
    };
    // The whole payload is 4 + 4 * 27 = 112 bytes, so 88 filler bytes follow. Seven gems would
    // need 220, more than the 200 given.
    out.Put("count-above-three", withCount(7, 200));
    // -2 as a signed number, on a payload of the full and correct size.
    out.Put("negative-count", withCount(0xFFFFFFFEu, 112));
    // 4 + 27 = 31: the count and the host, with none of the three gems.
    out.Put("count-without-gems", withCount(3, 31));
    // Count and host, one whole gem, and 10 bytes of the second.
    out.Put("gem-cut-short", withCount(2, 31 + 27 + 10));

    // A 31-byte host with a 15-byte and a 31-byte gem, a 15-byte potion, a
    // 26-byte ear; and the host's payload cut inside its second gem.
    tallowby::DiabloItem extended(tallowby::test::MakeExtendedRecord("lsd"));
    extended.AddGem(tallowby::test::MakeSimpleGemRecord("gcv"));
    extended.AddGem(tallowby::test::MakeExtendedRecord("zzz"));
    const Bytes mixed = tallowby::MakeClipboardPayload(extended);
    out.Put("extended-with-gems", mixed);
    // The last gem keeps 28 of its 31 bytes, still more than a 27-byte record takes.
    out.Put("extended-gem-cut-short", Cut(mixed, mixed.size() - 3));
    out.Put("simple", tallowby::MakeClipboardPayload(tallowby::DiabloItem(tallowby::test::MakeSimpleRecord("hp1"))));
    out.Put("new-ear",
            tallowby::MakeClipboardPayload(tallowby::DiabloItem(tallowby::test::MakeEar26Record("Rival", 1, 9))));
}

// The file format doubles each backslash and so does C++, so four in the source are two in the
// file and one in the key or value.
void WineRegistrySeeds(const SeedWriter& out) {
    const std::string head = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n";
    const std::string key = "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1700000000\n#time=1d9c5a4b3e2f100\n";
    const std::string savePath = "\"Save Path\"=\"C:\\\\Games\\\\Diablo II\\\\save\\\\\"\n";
    out.Put("plain", head + key + "\"Resolution\"=dword:00000001\n" + savePath);
    out.Put("crlf", "WINE REGISTRY Version 2\r\n\r\n[Software\\\\Blizzard Entertainment\\\\Diablo II] 1\r\n" +
                        std::string("\"Save Path\"=\"D:\\\\save\\\\\"\r\n"));
    // The save path comes last, so the reader has to get past every other kind of value first,
    // including hex data continued on a second line.
    out.Put("kinds", head + key +
                         "@=\"default\"\n"
                         "\"Expand\"=str(2):\"%USERPROFILE%\\\\save\"\n"
                         "\"Multi\"=str(7):\"a\\0b\\0\"\n"
                         "\"Binary\"=hex:01,02,03,\\\n  04,05\n"
                         "\"Typed\"=hex(4):ff,00,00,00\n" +
                         savePath);
    // Mixes the escapes in one value: \x00e9 is é, the surrogate pair d83d de00 is U+1F600, octal
    // 101 is the letter A, then a tab, quoted text and a final backslash.
    out.Put("escapes", head + key + "\"Save Path\"=\"C:\\\\G\\x00e9mes\\\\\\xd83d\\xde00\\101\\t\\\"q\\\"\\\\\"\n");
    // The key has no section of its own here; just a subkey shows that it exists, and the value
    // belongs to the subkey.
    out.Put("subkeys-only", head + "[Software\\\\Blizzard Entertainment\\\\Diablo II\\\\VideoConfig] 1\n"
                                   "\"Mode\"=dword:2\n");
    // Sections before and after the wanted one, each with a value that must not be counted as the
    // key's.
    out.Put("other-keys", head + "[Software\\\\Wine\\\\Fonts] 1\n\"LogPixels\"=dword:00000060\n\n" + key + savePath +
                              "\n[Software\\\\Zed] 1\n\"x\"=\"y\"\n");
    // The input ends inside the quoted text, with neither closing quote nor line end.
    out.Put("cut-in-line", head + key + "\"Save Path\"=\"C:\\\\Games\\\\Dia");
    // The last backslash is single, so it opens an escape that the line end interrupts.
    out.Put("escape-open", head + key + "\"Save Path\"=\"C:\\\\Games\\\n");
    // The backslash announces more hex digits, but the next line is the header of another key.
    out.Put("hex-cut-short", head + key + "\"Binary\"=hex:01,02,\\\n[Software\\\\Other] 1\n");
    // The key and its value are well formed, so it is the first line that marks the text as
    // another format.
    out.Put("not-a-registry", "REGEDIT4\n\n" + key + savePath);
}

// Lists of several items: whole, and damaged in the ways the reader refuses.
void ClipboardListSeeds(const SeedWriter& out) {
    tallowby::DiabloItem sword(MakeRecord(0x19));
    sword.AddGem(MakeGemRecordOf(0x150));
    const tallowby::DiabloItem ear(MakeEarRecord("Rival"));
    tallowby::DiabloItem extended(tallowby::test::MakeExtendedRecord("lsd"));
    extended.AddGem(tallowby::test::MakeSimpleGemRecord("gcv"));
    // Takes pointers to the items, which stay owned here. The order matters below: the sword with
    // its gem comes first and the host with the 15-byte gem last.
    const Bytes list = tallowby::MakeClipboardList({&sword, &ear, &extended});
    out.Put("three", list);
    out.Put("one", tallowby::MakeClipboardList({&ear}));
    // Five bytes less leave the last gem with 10 of its 15.
    out.Put("cut-short", Cut(list, list.size() - 5));
    Bytes counted = list;
    // Announces four items where three follow.
    WriteLE(counted.data(), {0, 4}, 4);
    out.Put("count-above-items", counted);
    Bytes length = list;
    // Byte 4, just after the list's count, holds the first item's length. 31 covers that item's
    // gem count and host but not its gem, whose 27 bytes would make it 58.
    WriteLE(length.data() + 4, {0, 4}, 31);
    out.Put("length-cuts-gem", length);
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 when a folder or seed cannot be written, 0 when all are.
// After a failure the seeds already written stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        const fs::path root = argv[1];
        // Each folder carries the name of its target. Targets that read the same format get the
        // same seeds, each in its own folder.
        SaveSeeds(SeedWriter(root / "savedocument"));
        SaveSeeds(SeedWriter(root / "diskload"));
        ItemFileSeeds(SeedWriter(root / "itemfile"));
        ItemFileSeeds(SeedWriter(root / "itemdisk"));
        ClipboardSeeds(SeedWriter(root / "clipboardpayload"));
        ClipboardListSeeds(SeedWriter(root / "clipboardlist"));
        WineRegistrySeeds(SeedWriter(root / "winereg"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
