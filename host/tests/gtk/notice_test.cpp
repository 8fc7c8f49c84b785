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

}  // namespace
}  // namespace tarnwick
