#include "shell/gtk/notice.hpp"

namespace tarnwick::shell::gtk {

namespace {

constexpr guint visibleSeconds = 8;
constexpr int margin = 12;
constexpr const char* labelKey = "tarnwick-notice-label";
constexpr const char* timerKey = "tarnwick-notice-timer";

void stopTimer(GtkWidget* notice) {
  const auto timer = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(notice), timerKey));
  if (timer != 0) {
    g_source_remove(timer);
    g_object_set_data(G_OBJECT(notice), timerKey, nullptr);
  }
}

void hide(GtkWidget* notice) {
  stopTimer(notice);
  gtk_info_bar_set_revealed(GTK_INFO_BAR(notice), FALSE);
}

}  // namespace

GtkWidget* createNotice() {
  GtkWidget* notice = gtk_info_bar_new();
  gtk_info_bar_set_show_close_button(GTK_INFO_BAR(notice), TRUE);
  gtk_info_bar_set_revealed(GTK_INFO_BAR(notice), FALSE);
  gtk_widget_set_halign(notice, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(notice, GTK_ALIGN_END);
  gtk_widget_set_margin_bottom(notice, margin);
  gtk_widget_set_no_show_all(notice, TRUE);

  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_selectable(GTK_LABEL(label), TRUE);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_widget_show(label);
  gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(GTK_INFO_BAR(notice))), label);
  g_object_set_data(G_OBJECT(notice), labelKey, label);

  g_signal_connect(notice, "response",
                   G_CALLBACK(+[](GtkInfoBar* bar, gint /*response*/, gpointer /*data*/) {
                     hide(GTK_WIDGET(bar));
                   }),
                   nullptr);
  return notice;
}

void showNotice(GtkWidget* notice, const std::string& text, GtkMessageType type) {
  auto* label = GTK_LABEL(g_object_get_data(G_OBJECT(notice), labelKey));
  gtk_label_set_text(label, text.c_str());
  gtk_info_bar_set_message_type(GTK_INFO_BAR(notice), type);
  gtk_widget_show(notice);
  gtk_info_bar_set_revealed(GTK_INFO_BAR(notice), TRUE);
  stopTimer(notice);
  const guint timer = g_timeout_add_seconds(
      visibleSeconds,
      +[](gpointer data) -> gboolean {
        auto* widget = GTK_WIDGET(data);
        g_object_set_data(G_OBJECT(widget), timerKey, nullptr);
        hide(widget);
        return G_SOURCE_REMOVE;
      },
      notice);
  g_object_set_data(G_OBJECT(notice), timerKey, GUINT_TO_POINTER(timer));
}

}  // namespace tarnwick::shell::gtk
