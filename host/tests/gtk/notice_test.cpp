#include "shell/gtk/notice.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// What a screen reader says for each button of the notice bar.
std::vector<std::string> buttonNames(GtkWidget* notice) {
  std::vector<std::string> names;
  GList* children =
      gtk_container_get_children(GTK_CONTAINER(gtk_info_bar_get_action_area(GTK_INFO_BAR(notice))));
  for (GList* child = children; child != nullptr; child = child->next) {
    if (GTK_IS_BUTTON(child->data)) {
      const char* name = atk_object_get_name(gtk_widget_get_accessible(GTK_WIDGET(child->data)));
      names.emplace_back(name == nullptr ? "" : name);
    }
  }
  g_list_free(children);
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
