// The host's window on the screen it is given: the display's size and
// GDK_SCALE come from the test's environment, the size the window must open
// at from the command line (--expect=WIDTHxHEIGHT, in GTK's scaled pixels).
#include "shell/gtk/main_window.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "lib/window_icon.hpp"
#include "main_loop.hpp"
#include "shell/gtk/web_view.hpp"
#include "temp_folder.hpp"

namespace tarnwick {
namespace {

struct Size {
  int width;
  int height;
};

Size expected{};

TEST(MainWindow, OpensAtTheSizeThatFitsTheScreen) {
  const testing::TempFolder profile;
  const auto context = shell::gtk::createWebContext(
      {.data = profile.path().string(), .cache = profile.path().string()}, bundle::embeddedBundle(),
      true);
  WebKitWebView* view = shell::gtk::createWebView(context.get(), false);
  const auto main = shell::gtk::createMainWindow(view, windowIconRgba());
  gtk_widget_show_all(GTK_WIDGET(main.window));
  ASSERT_TRUE(testing::runUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(main.window)); }));
  testing::runFor(std::chrono::milliseconds(200));

  GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(main.window));
  EXPECT_EQ(gdk_window_get_width(shown), expected.width);
  EXPECT_EQ(gdk_window_get_height(shown), expected.height);
  gtk_widget_destroy(GTK_WIDGET(main.window));
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2 || std::sscanf(argv[1], "--expect=%dx%d", &tarnwick::expected.width,
                               &tarnwick::expected.height) != 2) {
    std::fputs("usage: tarnwick-window-tests --expect=WIDTHxHEIGHT\n", stderr);
    return 2;
  }
  if (gtk_init_check(&argc, &argv) == FALSE) {
    return 1;
  }
  return RUN_ALL_TESTS();
}
