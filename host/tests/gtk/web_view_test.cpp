// The view's guards where they live, in GTK: events fed to the view the host
// creates, as the windowing system would deliver them. WebDriver's synthetic
// input never reaches these handlers.
#include "shell/gtk/web_view.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "bundle/bundle.hpp"
#include "foreign_drag.hpp"
#include "lib/config.hpp"
#include "main_loop.hpp"
#include "shell/gtk/signal.hpp"
#include "temp_folder.hpp"

// Last: Xlib's macros would break GoogleTest's headers.
#include <gdk/gdkx.h>

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using testing::evaluate;
using testing::runFor;
using testing::runUntil;

// The page in the host's view, in a window of its own, shown and loaded.
class HostView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    profile_ = new testing::TempFolder();  // NOLINT(cppcoreguidelines-owning-memory)
    context_ = shell::gtk::createWebContext({.data = (profile_->path() / "data").string(),
                                             .cache = (profile_->path() / "cache").string()},
                                            bundle::embeddedBundle(), true)
                   .release();
    view_ = shell::gtk::createWebView(context_, false);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 800, 600);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    ASSERT_TRUE(testing::loadAndWait(view_, [] {
      webkit_web_view_load_uri(view_, std::string(config::startUrl).c_str());
      gtk_widget_show_all(window_);
    })) << "the page did not load";
  }

  static void TearDownTestSuite() {
    gtk_widget_destroy(window_);
    g_object_unref(context_);
    delete profile_;  // NOLINT(cppcoreguidelines-owning-memory)
  }

  static WebKitWebView* view() { return view_; }
  static GtkWidget* window() { return window_; }

  // Counts the view's zoom level changes while the test runs.
  void SetUp() override {
    zoomChanges_ = 0;
    zoomWatch_ = shell::gtk::connect(
        view_, "notify::zoom-level",
        [](WebKitWebView* /*view*/, GParamSpec* /*property*/, int* changes) { ++*changes; },
        &zoomChanges_);
  }
  void TearDown() override { g_signal_handler_disconnect(view_, zoomWatch_); }

  [[nodiscard]] int zoomChanges() const { return zoomChanges_; }

  // The page's scale as the page sees it: a pinch scales the visual viewport
  // (and shrinks innerWidth), a zoom level changes devicePixelRatio.
  static std::string pageScale() {
    return evaluate(view_, "`${visualViewport.scale} ${devicePixelRatio} ${innerWidth}`");
  }

  // An event on the view's window at its middle, from the pointer.
  static GdkEvent* eventAtMiddle(GdkEventType type) {
    GdkEvent* event = gdk_event_new(type);
    GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
    event->any.window = GDK_WINDOW(g_object_ref(target));
    event->any.send_event = TRUE;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(target));
    gdk_event_set_device(event, gdk_seat_get_pointer(seat));
    return event;
  }

  static void deliver(GdkEvent* event) {
    gtk_widget_event(GTK_WIDGET(view_), event);
    gdk_event_free(event);
  }

 private:
  static inline testing::TempFolder* profile_ = nullptr;
  static inline WebKitWebContext* context_ = nullptr;
  static inline WebKitWebView* view_ = nullptr;
  static inline GtkWidget* window_ = nullptr;
  int zoomChanges_ = 0;
  gulong zoomWatch_ = 0;
};

// This engine does not zoom on Ctrl + wheel, but the page would see the
// wheel with Ctrl held; neither the engine nor the page gets it. A plain
// wheel turn shows that the events do arrive.
TEST_F(HostView, CtrlWheelNeverReachesThePage) {
  evaluate(view(), R"(window.wheels = [];
    addEventListener('wheel', (e) => wheels.push(e.ctrlKey ? 'ctrl' : 'plain'), { passive: true });
    0)");
  const std::string before = pageScale();
  struct Turn {
    GdkScrollDirection direction;
    GdkModifierType state;
  };
  for (const auto& [direction, state] :
       {Turn{GDK_SCROLL_UP, GDK_CONTROL_MASK}, Turn{GDK_SCROLL_DOWN, GDK_CONTROL_MASK},
        Turn{GDK_SCROLL_DOWN, static_cast<GdkModifierType>(0)}}) {
    GdkEvent* event = eventAtMiddle(GDK_SCROLL);
    event->scroll.x = 200;
    event->scroll.y = 200;
    event->scroll.state = state;
    event->scroll.direction = direction;
    deliver(event);
    runFor(100ms);
  }
  EXPECT_TRUE(runUntil([] { return evaluate(view(), "wheels.length") != "0"; }, 3s));
  runFor(300ms);
  EXPECT_EQ(evaluate(view(), "wheels.join()"), "plain");
  EXPECT_EQ(zoomChanges(), 0);
  EXPECT_EQ(webkit_web_view_get_zoom_level(view()), 1.0);
  EXPECT_EQ(pageScale(), before);
}

TEST_F(HostView, PinchDoesNotScaleThePage) {
  const std::string before = pageScale();
  struct Step {
    GdkTouchpadGesturePhase phase;
    double scale;
  };
  for (const auto& [phase, scale] :
       {Step{GDK_TOUCHPAD_GESTURE_PHASE_BEGIN, 1.0}, Step{GDK_TOUCHPAD_GESTURE_PHASE_UPDATE, 1.5},
        Step{GDK_TOUCHPAD_GESTURE_PHASE_UPDATE, 2.5}, Step{GDK_TOUCHPAD_GESTURE_PHASE_END, 2.5}}) {
    GdkEvent* event = eventAtMiddle(GDK_TOUCHPAD_PINCH);
    event->touchpad_pinch.phase = static_cast<gint8>(phase);
    event->touchpad_pinch.n_fingers = 2;
    event->touchpad_pinch.x = 200;
    event->touchpad_pinch.y = 200;
    event->touchpad_pinch.scale = scale;
    deliver(event);
    // The engine applies a pinch step from an idle callback.
    runFor(200ms);
  }
  runFor(300ms);
  EXPECT_EQ(zoomChanges(), 0);
  EXPECT_EQ(webkit_web_view_get_zoom_level(view()), 1.0);
  EXPECT_EQ(pageScale(), before);
}

TEST_F(HostView, ZoomLevelSetByCodeReturnsToOne) {
  webkit_web_view_set_zoom_level(view(), 2.0);
  runFor(200ms);
  EXPECT_EQ(webkit_web_view_get_zoom_level(view()), 1.0);
}

// A file manager's drag over the view is refused as it moves and when it is
// dropped, and the page stays; a source that drops without moving first
// gets the same answer.
TEST_F(HostView, RefusesFilesDraggedFromAnotherProgram) {
  GtkWidget* widget = GTK_WIDGET(view());
  GtkAllocation area{};
  gtk_widget_get_allocation(widget, &area);
  int rootX = 0;
  int rootY = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &rootX, &rootY);
  const XID target = gdk_x11_window_get_xid(gtk_widget_get_window(window()));

  for (const bool moves : {true, false}) {
    testing::ForeignDrag drag;
    drag.enter(target);
    if (moves) {
      drag.moveTo(rootX + area.width / 2, rootY + area.height / 2);
      ASSERT_TRUE(runUntil([&] {
        drag.poll();
        return drag.status().has_value();
      })) << "the view did not answer the drag";
      EXPECT_FALSE(drag.status()->accepted);
    }
    drag.drop();
    ASSERT_TRUE(runUntil([&] {
      drag.poll();
      return drag.finished().has_value();
    })) << "the view did not finish the drop; moved first: "
        << moves;
    EXPECT_FALSE(drag.finished()->accepted) << "moved first: " << moves;
    runFor(500ms);
    EXPECT_EQ(evaluate(view(), "location.href"), std::string(config::startUrl));
  }
}

// The open dialog of the application's own, if any.
GtkWindow* openDialog() {
  GtkWindow* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_visible(GTK_WIDGET(window)) != FALSE) {
      found = window;
    }
  }
  g_list_free(windows);
  return found;
}

// The page's message boxes are modal dialogs over the window, titled with
// the product's name; the answer given there is what the page gets.
TEST_F(HostView, ShowsThePagesMessageBoxesAsItsOwnDialogs) {
  struct Case {
    const char* script;
    GtkResponseType response;
    const char* typed;  // into a prompt's field
    const char* value;
  };
  for (const auto& [script, response, typed, value] : {
           Case{"alert('No result to export'); 'after'", GTK_RESPONSE_OK, nullptr, "after"},
           Case{"String(confirm('Clear all?'))", GTK_RESPONSE_OK, nullptr, "true"},
           Case{"String(confirm('Clear all?'))", GTK_RESPONSE_CANCEL, nullptr, "false"},
           Case{"String(prompt('Name?', 'first'))", GTK_RESPONSE_OK, nullptr, "first"},
           Case{"String(prompt('Name?', 'first'))", GTK_RESPONSE_OK, "typed", "typed"},
           Case{"String(prompt('Name?', 'first'))", GTK_RESPONSE_CANCEL, nullptr, "null"},
       }) {
    const testing::Evaluation running(view(), script);
    ASSERT_TRUE(runUntil([] { return openDialog() != nullptr; })) << script;
    GtkWindow* dialog = openDialog();
    EXPECT_STREQ(gtk_window_get_title(dialog), "Tarnwick") << script;
    EXPECT_TRUE(gtk_window_get_modal(dialog)) << script;
    EXPECT_EQ(gtk_window_get_transient_for(dialog), GTK_WINDOW(window())) << script;
    EXPECT_FALSE(running.value().has_value()) << "the page went on before the answer: " << script;
    if (typed != nullptr) {
      GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
      GList* children = gtk_container_get_children(GTK_CONTAINER(area));
      for (GList* child = children; child != nullptr; child = child->next) {
        if (GTK_IS_ENTRY(child->data)) {
          gtk_entry_set_text(GTK_ENTRY(child->data), typed);
        }
      }
      g_list_free(children);
    }
    gtk_dialog_response(GTK_DIALOG(dialog), response);
    ASSERT_TRUE(runUntil([&] { return running.value().has_value(); })) << script;
    EXPECT_EQ(*running.value(), value) << script;
    EXPECT_TRUE(runUntil([] { return openDialog() == nullptr; })) << script;
  }
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (gtk_init_check(&argc, &argv) == FALSE) {
    return 1;
  }
  return RUN_ALL_TESTS();
}
