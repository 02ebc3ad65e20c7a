#pragma once

#include <string>

namespace Engine {

// What the player takes out of the game to keep or pass on: a file and a line of text.
namespace Share {

// In the browser the page offers the bytes as a download under the name; false elsewhere (the desktop writes
// files itself).
bool OfferFile(const std::string& fileName, const std::string& bytes);
// Puts the text on the device's clipboard; false where there is none (a run without a window).
bool CopyText(const std::string& text);
// Copies a link to the game's page with the fragment ("#..."): in the browser the page's own address,
// elsewhere `page` (where the browser build is served).
bool CopyLink(const std::string& fragment, const std::string& page);

} // namespace Share

} // namespace Engine
