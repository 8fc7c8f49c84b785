#include "shell/gtk/notice.hpp"

#include <memory>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

namespace {

constexpr guint visibleMilliseconds = 8000;
constexpr int margin = 12;
// A long reason (a path, a file name of hundreds of characters) wraps into
// lines of at most this many characters, breaking inside a word when it
// must, instead of a line wider than the window.
constexpr int widestLineChars = 80;

// What a notice needs beside its widget; the widget owns it, and its timer
// goes with it.
struct NoticeParts {
  GtkInfoBar* bar;
  GtkLabel* label;
  UniqueSource timer;

  void hide() {
    timer.reset();
    gtk_info_bar_set_revealed(bar, FALSE);
  }
};

constexpr const char* partsKey = "tarnwick-notice";

// The bar's own close button shows only an icon; a screen reader says this.
constexpr const char* closeName = "Close the notice";

// The bar keeps its close button among its internal children, so every
// button under the bar (the content holds only the text) is named.
void nameButtons(GtkWidget* widget, gpointer /*data*/) {
  if (GTK_IS_BUTTON(widget)) {
    atk_object_set_name(gtk_widget_get_accessible(widget), closeName);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), nameButtons, nullptr);
  }
}

NoticeParts& partsOf(GtkWidget* notice) {
  return *static_cast<NoticeParts*>(g_object_get_data(G_OBJECT(notice), partsKey));
}

}  // namespace

GtkWidget* createNotice() {
  GtkWidget* notice = gtk_info_bar_new();
  auto* bar = GTK_INFO_BAR(notice);
  gtk_info_bar_set_show_close_button(bar, TRUE);
  nameButtons(notice, nullptr);
  gtk_info_bar_set_revealed(bar, FALSE);
  // At the top: the page shows its own notices, with their Undo, at the
  // bottom of the view, and a "Saved" said there covered them.
  gtk_widget_set_halign(notice, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(notice, GTK_ALIGN_START);
  gtk_widget_set_margin_top(notice, margin);
  gtk_widget_set_no_show_all(notice, TRUE);

  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_selectable(GTK_LABEL(label), TRUE);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_max_width_chars(GTK_LABEL(label), widestLineChars);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_widget_show(label);
  gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(bar)), label);

  // The parts go with the widget's last reference, not with its destroy.
  NoticeParts* parts = &attach(G_OBJECT(notice), partsKey,
                               std::make_unique<NoticeParts>(NoticeParts{
                                   .bar = bar, .label = GTK_LABEL(label), .timer = {}}));
  connect(
      bar, "response",
      [](GtkInfoBar* /*bar*/, gint /*response*/, NoticeParts* owner) { owner->hide(); }, parts);
  // A widget may be kept after it is destroyed; its timer is not.
  connect(
      notice, "destroy", [](GtkWidget* /*widget*/, NoticeParts* owner) { owner->timer.reset(); },
      parts);
  return notice;
}

void showNotice(GtkWidget* notice, const std::string& text, GtkMessageType type) {
  NoticeParts& parts = partsOf(notice);
  gtk_label_set_text(parts.label, text.c_str());
  gtk_info_bar_set_message_type(parts.bar, type);
  gtk_widget_show(notice);
  gtk_info_bar_set_revealed(parts.bar, TRUE);
  startTimer<&NoticeParts::timer, &NoticeParts::hide>(parts, visibleMilliseconds);
}

}  // namespace tarnwick::shell::gtk
