#pragma once

#include <string_view>

namespace tarnwick {

// Whether bytes handed over for printing begin as a PDF file does. The
// print dialog is opened only for such a document: printers take the file
// as it is.
constexpr bool startsAsPdf(std::string_view bytes) { return bytes.starts_with("%PDF-"); }

}  // namespace tarnwick
