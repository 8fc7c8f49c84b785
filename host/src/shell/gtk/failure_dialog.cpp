/*
 * Shows a modal error dialog with the failure reason before the program exits.
 */
#include <gtk/gtk.h>

#include <cctype>
#include <string>

#include "shell/shell.hpp"

namespace tarnwick::shell {

void showFailure(const std::string& reason) {
  // Without a display nothing is shown and the caller goes on.
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    return;
  }
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_CLOSE, "Tarnwick cannot start");
  std::string sentence = reason + ".";
  // The reason becomes a sentence: "no display" shows as "No display.".
  sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
  // Passing the text through "%s" keeps any percent sign in the reason from being read as a
  // format.
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", sentence.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Tarnwick cannot start");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace tarnwick::shell
