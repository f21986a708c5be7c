/*
 * Steps through the text from its start, because a trail byte can have a lead byte's value.
 */
#include "text/cp932_text.h"

bool isCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

std::string cutCp932(const std::string& text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = isCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // With maxBytes 3, two double-byte characters give 2 bytes.
        if (end + width > maxBytes) break;
        end += width;
    }
    return text.substr(0, end);
}
