#pragma once

#include <string_view>

namespace tarnwick {

// What becomes of a navigation of the window: only the page itself is ever
// shown; a blob: document the page made goes to the download handler (which
// keeps only the page's own exports, see isPageExport); anything else,
// data: documents included, is refused.
enum class Navigation { show, download, refuse };

Navigation navigationTo(std::string_view uri);

// Whether a download is one of the page's own exports, saved without
// asking: a blob: address made by the page's origin, under a name of the
// shape the page gives its files (the CSV of the history, the addresses or
// the products, a quote's PDF, a saved text set aside at a start). A
// document another origin made, a data: address or any other name is
// refused, so the page cannot be made to drop files such as ".bashrc" or
// "x.desktop" into Downloads.
bool isPageExport(std::string_view uri, std::string_view fileName);

}  // namespace tarnwick
