// The least a GTK 3 + WebKitGTK program needs to show Tarnwick's page: one
// window, one web view drawing without accelerated compositing, and the
// page's four documents read once into memory and served plain at a custom
// scheme. No bundle, no single instance, no downloads. The benchmarks
// measure Tarnwick against it, so the difference is what the host adds.
//   tarnwick-floor DIST_FOLDER
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

struct document {
  const char *path;
  const char *type;
  GBytes *bytes;
};

static struct document documents[] = {
    {"/index.html", "text/html", NULL},
    {"/vendor/lucide.js", "text/javascript", NULL},
    {"/vendor/jspdf.umd.min.js", "text/javascript", NULL},
    {"/vendor/jspdf.plugin.autotable.min.js", "text/javascript", NULL},
};

static void load_documents(const char *folder) {
  for (gsize i = 0; i < G_N_ELEMENTS(documents); i++) {
    gchar *file = g_build_filename(folder, documents[i].path, NULL);
    gchar *text = NULL;
    gsize size = 0;
    GError *error = NULL;
    if (!g_file_get_contents(file, &text, &size, &error)) g_error("%s", error->message);
    documents[i].bytes = g_bytes_new_take(text, size);
    g_free(file);
  }
}

static void answer(WebKitURISchemeRequest *request, gpointer unused) {
  (void)unused;
  const char *path = webkit_uri_scheme_request_get_path(request);
  struct document *found = &documents[0];  // "/" and anything unknown: the page
  for (gsize i = 1; i < G_N_ELEMENTS(documents); i++) {
    if (g_strcmp0(path, documents[i].path) == 0) found = &documents[i];
  }
  GInputStream *stream = g_memory_input_stream_new_from_bytes(found->bytes);
  webkit_uri_scheme_request_finish(request, stream, (gint64)g_bytes_get_size(found->bytes), found->type);
  g_object_unref(stream);
}

int main(int argc, char **argv) {
  if (argc != 2) g_error("usage: tarnwick-floor DIST_FOLDER");
  gtk_init(&argc, &argv);
  load_documents(argv[1]);

  WebKitWebContext *context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "floor", answer, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "floor");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "floor");

  GtkWidget *view = webkit_web_view_new_with_context(context);
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 950, 950);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
