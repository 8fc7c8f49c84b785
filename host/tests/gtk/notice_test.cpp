#include "shell/gtk/notice.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace tarnwick
