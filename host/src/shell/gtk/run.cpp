#include <glib-unix.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "lib/config.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/exit_signals.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/main_window.hpp"
#include "shell/gtk/network_process_watch.hpp"
#include "shell/gtk/quote_printing.hpp"
#include "shell/gtk/request_guard.hpp"
#include "shell/gtk/signal.hpp"
#include "shell/gtk/storage_room.hpp"
#include "shell/gtk/storage_warning.hpp"
#include "shell/gtk/web_process_recovery.hpp"
#include "shell/gtk/web_view.hpp"
#include "shell/posix/sandbox_probe.hpp"
#include "shell/posix/single_instance.hpp"
#include "shell/shell.hpp"
#ifdef TARNWICK_AUTOMATION
#include "shell/gtk/automation.hpp"
#endif

namespace tarnwick::shell {

namespace {

// How long a second start waits for an instance that is just starting or
// ending, or whose loop is busy, before it calls it not answering.
constexpr std::chrono::milliseconds instancePatience{10000};

gtk::Profile profileFolders() {
  const std::string id(config::appId);
  const auto folder = [&](const gchar* base) {
    const gtk::GCharPtr path(g_build_filename(base, id.c_str(), nullptr));
    return std::string(path.get());
  };
  return {.data = folder(g_get_user_data_dir()), .cache = folder(g_get_user_cache_dir())};
}

// Another start of the program asks for the window: bring it to the front.
// A printed quote goes to the system print dialog. The test build, whose
// driver cannot answer that dialog, records the document it was handed in
// the file TARNWICK_PRINT_RECORD names, when set.
gtk::QuotePrinter quotePrinter(GtkWindow* window) {
  gtk::QuotePrinter printer{window, {}};
#ifdef TARNWICK_AUTOMATION
  if (const char* record = g_getenv("TARNWICK_PRINT_RECORD"); record != nullptr) {
    printer.recordPath = record;
  }
#endif
  return printer;
}

gtk::UniqueSource presentOnRequest(int requests, GtkWindow* window) {
  return gtk::UniqueSource(g_unix_fd_add_full(
      G_PRIORITY_DEFAULT, requests, G_IO_IN,
      +[](gint fd, GIOCondition /*condition*/, gpointer data) -> gboolean {
        if (instance::takeRequests(fd)) {
          gtk_window_present(GTK_WINDOW(data));
        }
        return G_SOURCE_CONTINUE;
      },
      g_object_ref(window), g_object_unref));
}

}  // namespace

std::optional<std::string> runMainWindow(const AppContext& context, const Options& options) {
  // Names the X11 window class and the Wayland application after the identifier.
  g_set_prgname(std::string(config::appId).c_str());

  const gtk::Profile profile = profileFolders();
  if (g_mkdir_with_parents(profile.data.c_str(), S_IRWXU) != 0) {
    return "cannot create the profile folder " + profile.data;
  }
  auto claim = instance::claim(profile.data, instancePatience);
  if (std::holds_alternative<instance::Forwarded>(claim)) {
    return std::nullopt;
  }
  if (const auto* error = std::get_if<std::string>(&claim)) {
    return *error;
  }
  const auto& primary = std::get<instance::Primary>(claim);

  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    return "cannot open a display";
  }
  // Without it the engine would end the program at its first page, with no
  // word of why.
  if (options.sandbox) {
    if (const auto denied = sandbox::whyNamespacesDenied()) {
      return "the web engine's sandbox cannot start: " + *denied +
             ". An administrator can allow user namespaces (the sysctl settings "
             "kernel.unprivileged_userns_clone=1 and user.max_user_namespaces above 0; on "
             "Ubuntu kernel.apparmor_restrict_unprivileged_userns=0), or Tarnwick can be started "
             "with --no-sandbox, which leaves the page unconfined";
    }
  }
  // GTK capitalises the class part of WM_CLASS by default; the desktop
  // entry's StartupWMClass expects the identifier as it is.
  gdk_set_program_class(std::string(config::appId).c_str());
  // Released when the window has gone; the network process that writes the
  // page's storage behind finishes on its own after that.
  const gtk::GObjectPtr<WebKitWebContext> web =
      gtk::createWebContext(profile, *context.bundle, options.sandbox);
#ifdef TARNWICK_AUTOMATION
  constexpr bool automation = true;
#else
  constexpr bool automation = false;
#endif
  WebKitWebView* view = gtk::createWebView(web.get(), automation);
#ifdef TARNWICK_AUTOMATION
  const gtk::SignalConnection driving = gtk::allowAutomation(web.get(), view, context.package);
#endif
  const gtk::MainWindow main = gtk::createMainWindow(view, context.windowIcon);
  const gtk::SignalConnection downloads = gtk::saveDownloads(web.get(), view, main.notice);
  const gtk::SignalConnection printing = gtk::printQuotes(view, quotePrinter(main.window));
  const gtk::UniqueSource requests = presentOnRequest(primary.requests.get(), main.window);
  const gtk::WebProcessRecovery recovery(view, main.window, main.notice);
  const gtk::ExitOnSignals exitOnSignals(main.window);
  const gtk::NetworkProcessWatch storageWriter(view, main.window);
  // The engine keeps local storage in this folder of the profile.
  const gtk::StorageWarning storage(view, std::filesystem::path(profile.data) / "storage");
  const gtk::SignalConnection storageRoom = gtk::answerStorageRoom(view, profile.data);
  if (auto error = gtk::guardRequests(view, profile.cache + "/content-filters")) {
    return error;
  }

  webkit_web_view_load_uri(view, std::string(config::startUrl).c_str());
  gtk_widget_show_all(GTK_WIDGET(main.window));
  gtk_widget_grab_focus(GTK_WIDGET(view));
  gtk_main();
  return recovery.error();
}

}  // namespace tarnwick::shell
