/*
 * Checks that startsAsPdf accepts bytes only when the first five are exactly "%PDF-". Lower case,
 * a leading space, a byte order mark, a leading NUL or a shorter prefix all fail.
 */
#include "lib/pdf_document.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

TEST(PdfDocument, OnlyBytesThatBeginAsAPdfArePrinted) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view bytes;
    bool pdf;
  };
  const std::vector<Case> cases{
      {"%PDF-1.3\n%\xba\xdf\xac\xe0\n3 0 obj", true},
      {"%PDF-", true},
      {"%PDF", false},
      {"%pdf-1.3", false},
      {" %PDF-1.3", false},
      {"\xef\xbb\xbf%PDF-1.3", false},
      {"#!/bin/sh\nrm -rf ~\n", false},
      {"\0%PDF-1.3"sv, false},
      {"", false},
  };
  for (const auto& [bytes, pdf] : cases) {
    EXPECT_EQ(startsAsPdf(bytes), pdf) << bytes;
  }
}

}  // namespace
}  // namespace tarnwick
