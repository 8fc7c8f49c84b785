/*
 * Plays the source side of an XDND drag over its own X connection, so the target sees it as
 * another client. Client opens the display, creates a 1x1 window and claims the XdndSelection with
 * it. enter, moveTo and drop send XDND client messages to the target, and enter must come first
 * because it sets the window those messages go to. poll must be called repeatedly: it is the only
 * reader of the connection, answering the target's data requests with a uri-list and recording its
 * XdndStatus and XdndFinished replies.
 */
#include "foreign_drag.hpp"

#include <X11/Xlib.h>

#include <cstring>
#include <stdexcept>

namespace tarnwick::testing {

namespace {

// The version goes in the top byte of XdndEnter's second field; with 5, that field is 5 << 24 =
// 83886080.
constexpr long xdndVersion = 5;
// This one URI line, ending in CRLF, is the only data answer ever sends; it is written without the
// trailing NUL.
constexpr const char* offered = "file:///etc/hostname\r\n";

}  // namespace

struct ForeignDrag::Client {
  // A null argument opens the display named by DISPLAY; this member is set before the constructor
  // body runs, so the check there catches a failed open.
  Display* display = XOpenDisplay(nullptr);
  Window source = 0;
  Window target = 0;

  Client() {
    if (display == nullptr) {
      throw std::runtime_error("cannot open the display for the drag source");
    }
    // This window is never mapped; it names the source in every message and owns the selection.
    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Owning XdndSelection makes the server route the target's SelectionRequest for the dropped
    // data to this connection, where poll reads it.
    XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);
    XFlush(display);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  Client(Client&&) = delete;
  Client& operator=(Client&&) = delete;
  ~Client() {
    XDestroyWindow(display, source);
    XCloseDisplay(display);
  }

  [[nodiscard]] Atom atom(const char* name) const { return XInternAtom(display, name, False); }

  // Xlib's events are a C union: reading and filling them is its only interface.
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
  void send(const char* type, long first, long second, long third, long fourth) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    // XDND puts the source window in the first field of every message; callers fill the other
    // four.
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = first;
    event.xclient.data.l[2] = second;
    event.xclient.data.l[3] = third;
    event.xclient.data.l[4] = fourth;
    // With no event mask, the server delivers the message to the client that created the target
    // window.
    XSendEvent(display, target, False, NoEventMask, &event);
    // Xlib buffers requests; without this flush, the message could wait until some later call
    // flushes.
    XFlush(display);
  }
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)

  // Hands the file's address to a target that asks for it.
  void answer(const XSelectionRequestEvent& request) const {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // A property of None tells the requestor its request was refused; that reply goes to any
    // target type other than text/uri-list and to requests that name no property.
    reply.xselection.property = None;
    if (request.target == atom("text/uri-list") && request.property != None) {
      XChangeProperty(display, request.requestor, request.property, request.target, 8,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(offered),
                      static_cast<int>(std::strlen(offered)));
      reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
  }
};

ForeignDrag::ForeignDrag() : client_(std::make_unique<Client>()) {}

ForeignDrag::~ForeignDrag() = default;

void ForeignDrag::enter(unsigned long target) {
  client_->target = target;
  client_->send("XdndEnter", xdndVersion << 24, static_cast<long>(client_->atom("text/uri-list")),
                0, 0);
}

void ForeignDrag::moveTo(int rootX, int rootY) {
  // Root x goes in the high 16 bits and y in the low 16 bits, so (300, 200) packs to 300 * 65536 +
  // 200 = 19661000.
  client_->send("XdndPosition", 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime,
                static_cast<long>(client_->atom("XdndActionCopy")));
}

void ForeignDrag::drop() { client_->send("XdndDrop", 0, CurrentTime, 0, 0); }

void ForeignDrag::poll() {
  while (XPending(client_->display) > 0) {
    XEvent event{};
    XNextEvent(client_->display, &event);
    if (event.type == SelectionRequest) {
      client_->answer(event.xselectionrequest);
    } else if (event.type == ClientMessage) {
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): Xlib's event union
      const DragAnswer answer{.accepted = (event.xclient.data.l[1] & 1) != 0};
      if (event.xclient.message_type == client_->atom("XdndStatus")) {
        // Each XdndStatus overwrites the previous one, so status() holds the latest; client
        // messages of any other type are ignored.
        status_ = answer;
      } else if (event.xclient.message_type == client_->atom("XdndFinished")) {
        finished_ = answer;
      }
    }
  }
}

}  // namespace tarnwick::testing
