// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefolder/itemsearch.h"

#include "base/latin1.h"
#include "items/catalogue.h"
#include "savefile/characterdocument.h"

namespace tallowby {

namespace {

// Splits a query into words, prepares the names those words may occur in, and tests a document's
// items against them. The constructor does the work that is the same for all items: it folds the
// words and, when there are some, fills the folded name lists. Find walks the character's list and
// then the corpse's, asks Matches about an item and turns a match into a FoundItem with Describe.
// Matches tries matchesPrepared first and falls back on SearchedText when an item has too many
// gems. Words and names must pass through the same FoldCase, or they would not compare equal.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Runs of white space count as one separator, so " Ring  of " gives "Ring" and "of", and blank
// text gives no words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (IsSpace(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value; clearing it makes the next word start
            // empty.
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no white space after it to push it.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The names a query's words are looked for in, folded, one after another,
// in the words the hints show.
std::string SearchedText(const DiabloItem& item, const ItemHintWords& words) {
    const ItemHintNames names(item, words);
    std::string text = names.earName;
    // The names are joined by line breaks. Words splits at them, so no query word holds one and
    // none can match across the end of one name and the start of the next.
    for (const std::string* name : {&names.type, &names.quality, &names.unique, &names.set}) {
        text += '\n';
        text += *name;
    }
    for (const std::string& gem : names.gems) {
        text += '\n';
        text += gem;
    }
    return ItemSearch::FoldCase(text);
}

}  // namespace

ItemSearch::ItemSearch(const ItemQuery& query, ItemHintWords words)
    : quality_(query.quality), place_(query.place), hintWords_(std::move(words)) {
    for (const std::string& word : Words(query.text)) words_.push_back(FoldCase(word));
    // Without words the name lists stay empty. Matches returns before it reaches matchesPrepared,
    // which would index into them.
    if (words_.empty()) return;
    // Catalogue names are Latin-1 and are converted first, because FoldCase recognises accented
    // capitals by their two UTF-8 bytes.
    auto folded = [](const std::string& latin1) { return FoldCase(FileTextToUtf8(latin1)); };
    for (unsigned t = 0; t < kItemTypeCount; ++t) typeNames_.push_back(folded(ItemTypeName(t)));
    for (const std::string& q : hintWords_.qualities) qualityNames_.push_back(FoldCase(q));
    for (unsigned u = 0; u < kUniqueCount; ++u) uniqueNames_.push_back(folded(UniqueName(u)));
    for (unsigned set = 0; set < 16; ++set) setNames_.push_back(folded(SetName(set)));
    // The order of the loops fixes the index, kind * kGemGradeCount + grade. Kind 0 is entered
    // too, though matchesPrepared does not look it up, so that the later kinds keep their places.
    for (unsigned kind = 0; kind < kGemKindCount; ++kind)
        for (unsigned grade = 0; grade < kGemGradeCount; ++grade)
            gemNames_.push_back(FoldCase(
                FillHintPattern(hintWords_.gemName, {hintWords_.gemGrades[grade], FileTextToUtf8(GemKindText(kind))})));
}

std::optional<bool> ItemSearch::matchesPrepared(const DiabloItem& item) const {
    // The names as ItemHintNames gives them: a prepared one where the lists
    // have it, else made here (an ear's owner, an unknown base type or
    // unique), short enough to need no memory of their own.
    constexpr std::size_t kMaxNames = 16;
    // The views point into the prepared lists or into `made`. That is a fixed array because its
    // strings must not move while they are viewed: a growing vector would move short strings and
    // leave the views dangling.
    std::string_view names[kMaxNames];
    std::string made[kMaxNames];
    std::size_t count = 0;
    auto add = [&](std::string_view name) { names[count++] = name; };
    auto addMade = [&](const std::string& utf8) {
        made[count] = FoldCase(utf8);
        names[count] = made[count];
        ++count;
    };
    auto addType = [&](const DiabloItem& i) {
        if (const auto type = i.CatalogueType())
            add(typeNames_[*type % kItemTypeCount]);
        else
            addMade(FileTextToUtf8(ItemTypeNameOf(i)));
    };
    // An ear is matched by its owner's name alone, without type, quality or gems.
    if (item.IsEar()) {
        addMade(FileTextToUtf8(item.GetEarName()));
    } else {
        addType(item);
        if (item.Has(&RecordLayout::quality)) {
            const unsigned q = item.GetQuality();
            if (q < qualityNames_.size())
                add(qualityNames_[q]);
            else
                addMade(FileTextToUtf8(QualityText(q)));
            const unsigned id = item.GetUniqueSetId();
            if (q == quality::Unique) {
                if (id < kUniqueCount)
                    add(uniqueNames_[id]);
                else
                    addMade(FillHintPattern(hintWords_.unknownUnique, {std::to_string(id)}));
            } else if (q == quality::Set) {
                // The low four bits pick one of the 16 prepared names, so the index stays in
                // range: an id of 18 gives 18 & 15 = 2.
                add(setNames_[id & 15]);
            }
            const ItemList& gems = item.GetGems();
            // At most three names are in place here (type, quality, unique or set), which leaves
            // room for 13 gems. The test comes before the loop so that nothing is written past the
            // arrays.
            if (gems.size() > kMaxNames - count) return std::nullopt;
            for (const ItemPtr& gem : gems) {
                if (!gem) continue;
                const DecodedGem code = DecodeGem(gem->GetItemType());
                if (code.kind > 0 && code.kind < kGemKindCount && code.grade < kGemGradeCount)
                    add(gemNames_[code.kind * kGemGradeCount + code.grade]);
                else
                    addType(*gem);
            }
        }
    }
    // Different words may be found in different names, but one word missing from all of them
    // settles the answer.
    for (const std::string& word : words_) {
        bool found = false;
        for (std::size_t n = 0; n < count && !found; ++n) found = names[n].find(word) != std::string_view::npos;
        if (!found) return false;
    }
    return true;
}

std::string ItemSearch::FoldCase(const std::string& utf8) {
    std::string out = utf8;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Plain char may be signed, and then 0xC3 would be negative and never equal the constant
        // below.
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0 to U+00DE, the capitals of Latin-1 but the sign x (U+00D7).
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // The small letter lies 0x20 above its capital in the second byte: C3 89 (É) becomes
            // C3 A9 (é). The length of the text does not change.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

bool ItemSearch::Matches(const DiabloItem& item, bool onCorpse) const {
    if (place_) {
        // For the corpse's items the list decides the place, whatever location the record gives.
        const LocationKind kind = onCorpse ? LocationKind::Corpse : item.GetLocation().kind;
        if (kind != *place_) return false;
    }
    // An ear matches no query that names a quality.
    if (quality_ && (item.IsEar() || item.GetQuality() != *quality_)) return false;
    if (words_.empty()) return true;
    // This tests whether there is an answer, not whether it is true: a prepared "no" is final, and
    // just a missing value goes on to the slower search.
    if (const auto prepared = matchesPrepared(item)) return *prepared;
    const std::string text = SearchedText(item, hintWords_);
    for (const std::string& word : words_)
        if (text.find(word) == std::string::npos) return false;
    return true;
}

FoundItem ItemSearch::Describe(const DiabloItem& item, bool onCorpse, std::size_t index, const std::string& file,
                               const std::string& character, const ItemHintWords& words) {
    // The index goes into the hint just for the corpse's items.
    const ItemHint hint(item, onCorpse ? std::optional<int>(static_cast<int>(index)) : std::nullopt, words);
    FoundItem f;
    f.file = file;
    f.character = character;
    f.onCorpse = onCorpse;
    f.index = index;
    f.location = item.GetLocation();
    f.place = hint.Place();
    f.hint = hint.Description();
    f.type = item.GetItemType();
    f.typeText = Latin1ToUtf8(ItemTypeText(f.type));
    // The record's bytes are copied, so the result keeps them when the document is loaded with
    // another file.
    f.raw.assign(item.Raw().begin(), item.Raw().end());
    return f;
}

std::vector<FoundItem> ItemSearch::Find(const CharacterDocument& document, const std::string& file) const {
    std::vector<FoundItem> found;
    const std::string character = Latin1ToUtf8(document.GetCharName());
    auto search = [&](const ItemList& items, bool onCorpse) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (Matches(*items[i], onCorpse))
                found.push_back(Describe(*items[i], onCorpse, i, file, character, hintWords_));
    };
    search(document.Items(), false);
    search(document.CorpseItems(), true);
    return found;
}

}  // namespace tallowby
