/*
 * Replaces the engine's alert, confirm and prompt boxes with GTK message dialogs. showOwnDialog
 * runs on the view's "script-dialog" signal and builds a modal box, adding a text entry for
 * prompts. It hands the "response" handler a Question that holds its own reference on the engine's
 * dialog. When the user answers, answered writes the choice back, closes the script dialog so the
 * page goes on, and destroys the box. Returning TRUE marks the dialog as handled, so the engine's
 * default box is not shown.
 */
#include "shell/gtk/script_dialogs.hpp"

#include <memory>
#include <string>

#include "lib/config.hpp"
#include "shell/gtk/signal.hpp"

namespace tarnwick::shell::gtk {

namespace {

// Lets the unique_ptr drop the reference taken in showOwnDialog when the Question is deleted.
struct ScriptDialogUnref {
  void operator()(WebKitScriptDialog* dialog) const noexcept { webkit_script_dialog_unref(dialog); }
};

// A page's question waiting for the user; the page stays blocked until it is
// answered.
struct Question {
  std::unique_ptr<WebKitScriptDialog, ScriptDialogUnref> script;
  GtkEntry* entry = nullptr;  // the prompt's text field
};

// Only OK counts as accepted. Cancel, Escape or closing the box by its window frame all leave a
// confirm false and a prompt unset. Alerts need no answer and fall to default.
void answered(GtkDialog* box, gint response, Question* question) {
  WebKitScriptDialog* script = question->script.get();
  const bool accepted = response == GTK_RESPONSE_OK;
  switch (webkit_script_dialog_get_dialog_type(script)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(script, accepted ? TRUE : FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Left unset, the prompt returns null, as when it is cancelled.
      if (accepted) {
        webkit_script_dialog_prompt_set_text(script, gtk_entry_get_text(question->entry));
      }
      break;
    default:
      break;
  }
  // Every use of script must come before the destroy below, because that frees the Question that
  // holds the reference.
  webkit_script_dialog_close(script);
  // Takes the question along with the handler.
  gtk_widget_destroy(GTK_WIDGET(box));
}

gboolean showOwnDialog(WebKitWebView* view, WebKitScriptDialog* script, gpointer /*data*/) {
  const auto type = webkit_script_dialog_get_dialog_type(script);
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // gtk_widget_get_toplevel returns the widget itself when it is not in a window. Only a real
  // toplevel becomes the parent; otherwise the box has none, and DESTROY_WITH_PARENT does nothing.
  GtkWindow* parent = gtk_widget_is_toplevel(top) != FALSE ? GTK_WINDOW(top) : nullptr;
  const bool asks = type != WEBKIT_SCRIPT_DIALOG_ALERT;
  // The "%s" format keeps a '%' in the page's message from being read as a conversion.
  GtkWidget* box = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      asks ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO, asks ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK,
      "%s", webkit_script_dialog_get_message(script));
  gtk_window_set_title(GTK_WINDOW(box), std::string(config::mainWindow.title).c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);

  auto question = std::make_unique<Question>();
  // The extra reference keeps the dialog alive after this handler returns, since the answer only
  // arrives later through "response".
  question->script.reset(webkit_script_dialog_ref(script));
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    question->entry = GTK_ENTRY(gtk_entry_new());
    gtk_entry_set_text(question->entry, webkit_script_dialog_prompt_get_default_text(script));
    // Enter in the field triggers the default response, OK.
    gtk_entry_set_activates_default(question->entry, TRUE);
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
    gtk_container_add(GTK_CONTAINER(area), GTK_WIDGET(question->entry));
  }
  // The connection takes ownership of the Question.
  connect(GTK_DIALOG(box), "response", answered, std::move(question));
  gtk_widget_show_all(box);
  return TRUE;
}

}  // namespace

void showScriptDialogsAsOwn(WebKitWebView* view) {
  if (webkit_web_view_is_controlled_by_automation(view) == FALSE) {
    connect(view, "script-dialog", showOwnDialog);
  }
}

}  // namespace tarnwick::shell::gtk
