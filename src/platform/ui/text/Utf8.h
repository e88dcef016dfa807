// UTF-8 decoding and encoding for text layout; malformed bytes read as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

// Decodes the codepoint at i and moves i past it.
char32_t NextCodepoint(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace jigsaw
