#include "shell/gtk/notice.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <vector>

#include "main_loop.hpp"

namespace tarnwick {
namespace {

// What a screen reader says for each button in the notice bar, its
// internal ones included.
void collectNames(GtkWidget* widget, gpointer names) {
  if (GTK_IS_BUTTON(widget)) {
    const char* name = atk_object_get_name(gtk_widget_get_accessible(widget));
    static_cast<std::vector<std::string>*>(names)->emplace_back(name == nullptr ? "" : name);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), collectNames, names);
  }
}

std::vector<std::string> buttonNames(GtkWidget* notice) {
  std::vector<std::string> names;
  collectNames(notice, &names);
  return names;
}

TEST(Notice, ItsCloseButtonHasAName) {
  GtkWidget* notice = g_object_ref_sink(shell::gtk::createNotice());
  EXPECT_EQ(buttonNames(notice), std::vector<std::string>{"Close the notice"});
  gtk_widget_destroy(notice);
  g_object_unref(notice);
}

struct Size {
  int width;
  int height;
};

// The room the notice asks for with `text` shown: its natural width, and
// its height at that width.
Size noticeSize(const std::string& text) {
  GtkWidget* notice = g_object_ref_sink(shell::gtk::createNotice());
  shell::gtk::showNotice(notice, text, GTK_MESSAGE_ERROR);
  int minimum = 0;
  int natural = 0;
  gtk_widget_get_preferred_width(notice, &minimum, &natural);
  int height = 0;
  gtk_widget_get_preferred_height_for_width(notice, natural, &minimum, &height);
  gtk_widget_destroy(notice);
  g_object_unref(notice);
  return {natural, height};
}

// The window is at least 800 pixels wide. A reason of one long word (a file
// name of 300 characters) wraps inside that, onto more lines, never into a
// line that runs past the window's edges.
TEST(Notice, ALongReasonWrapsWithinTheWindow) {
  constexpr int narrowestWindow = 800;
  const Size brief = noticeSize("Saved.");
  for (const std::string& text : {"Saving " + std::string(300, 'A') + ".pdf failed",
                                  std::string(60, 'w') + " " + std::string(120, 'x')}) {
    const Size wrapped = noticeSize(text);
    EXPECT_LE(wrapped.width, narrowestWindow) << text;
    EXPECT_GT(wrapped.height, brief.height) << text;
  }
}

// The page shows its own notices, with their Undo, at the bottom of the
// view; the host's notice over the view stands clear of them, in the top half.
TEST(Notice, StandsClearOfThePagesNotices) {
  constexpr int windowHeight = 700;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, windowHeight);
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), gtk_drawing_area_new());
  GtkWidget* notice = shell::gtk::createNotice();
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), notice);
  gtk_container_add(GTK_CONTAINER(window), overlay);
  gtk_widget_show_all(window);
  ASSERT_TRUE(testing::runUntil([&] {
    return gtk_widget_get_allocated_height(overlay) == windowHeight;
  })) << "the window never took its size";
  shell::gtk::showNotice(notice, "Saved freight-class-100.pdf in Downloads", GTK_MESSAGE_INFO);
  // The bar slides in; it stands where it ends.
  testing::runFor(std::chrono::milliseconds(600));
  GtkAllocation area{};
  gtk_widget_get_allocation(notice, &area);
  EXPECT_GT(area.height, 1) << "the notice was never shown";
  EXPECT_LE(area.y + area.height, windowHeight / 2)
      << "the notice at " << area.y << ", " << area.height << " px tall";
  gtk_widget_destroy(window);
}

}  // namespace
}  // namespace tarnwick
