#include "map/width_folding.h"

#include "text/cp932_text.h"

namespace {

// Double-byte characters are kept apart from single bytes and from the kana's Unicode values.
constexpr char32_t kDoubleByte = 0x10000;

// Half-width 0xA1 to 0xDF as the full-width characters' Unicode values.
constexpr char16_t kHalfWidthKana[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ',
    u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ',
    u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ',
    u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ',
    u'ン', u'゛', u'゜'};
static_assert(std::size(kHalfWidthKana) == 0xDF - 0xA1 + 1);

constexpr unsigned char kVoicedMark = 0xDE, kSemiVoicedMark = 0xDF;

// The kana that take a voiced mark have their voiced form right after them (ハ行 the
// semi-voiced one after that); ウ becomes ヴ.
char32_t withMark(char32_t kana, unsigned char mark) {
    const bool hRow = std::u32string_view(U"ハヒフヘホ").find(kana) != std::u32string_view::npos;
    if (mark == kSemiVoicedMark) return hRow ? kana + 2 : 0;
    if (hRow || std::u32string_view(U"カキクケコサシスセソタチツテト").find(kana) != std::u32string_view::npos)
        return kana + 1;
    if (kana == u'ウ') return u'ヴ';
    return 0;
}

char32_t foldSingle(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 0xA1 && c <= 0xDF) return kHalfWidthKana[c - 0xA1];
    return c;
}

char32_t foldDouble(unsigned char lead, unsigned char trail) {
    const unsigned code = lead << 8 | trail;
    if (code >= 0x824F && code <= 0x8258) return '0' + (code - 0x824F);  // ０ to ９
    if (code >= 0x8260 && code <= 0x8279) return 'a' + (code - 0x8260);  // Ａ to Ｚ
    if (code >= 0x8281 && code <= 0x829A) return 'a' + (code - 0x8281);  // ａ to ｚ
    // ァ to ヶ follow the Unicode order, with a hole at 0x837F.
    if (code >= 0x8340 && code <= 0x8396 && code != 0x837F) return u'ァ' + (code - 0x8340) - (code > 0x837F);
    if (code == 0x815B) return u'ー';
    if (code == 0x8142) return u'。';
    if (code == 0x8175) return u'「';
    if (code == 0x8176) return u'」';
    if (code == 0x8141) return u'、';
    if (code == 0x8145) return u'・';
    if (code == 0x814A) return u'゛';
    if (code == 0x814B) return u'゜';
    return kDoubleByte + code;
}

}  // namespace

std::u32string foldWidth(std::string_view cp932) {
    std::u32string folded;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp932[i]);
        if (isCp932LeadByte(c) && i + 1 < cp932.size()) {
            folded += foldDouble(c, static_cast<unsigned char>(cp932[++i]));
            continue;
        }
        if ((c == kVoicedMark || c == kSemiVoicedMark) && !folded.empty())
            if (const char32_t marked = withMark(folded.back(), c)) {
                folded.back() = marked;
                continue;
            }
        folded += foldSingle(c);
    }
    return folded;
}
