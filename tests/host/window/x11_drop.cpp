/*
 * Plays the source side of an XDND drag on a display connection of its own. drop_on_window creates
 * a one-pixel window, makes it owner of XdndSelection and sends the enter, position and drop
 * messages. While it waits for each reply, wait_for also serves the target's requests for the
 * data, which arrive on the same connection. The selection is owned before the first message, and
 * the drop is sent only after a status message has come.
 */
#include "window/x11_drop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace host_testing {
namespace {

class DragSource {
 public:
  explicit DragSource(Display* x) : x_(x) {
    window_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
  }
  ~DragSource() { XDestroyWindow(x_, window_); }

  Atom atom(const char* name) { return XInternAtom(x_, name, False); }

  void send(Window target, const char* type, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    // The first long names the source window, which is where the target sends its replies.
    event.xclient.data.l[0] = static_cast<long>(window_);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(x_, target, False, NoEventMask, &event);
    XFlush(x_);
  }

  // Answers requests for the dragged data until a client message of
  // `type` comes; false when none comes in time.
  bool wait_for(const char* type, const std::string& data) {
    const Atom wanted = atom(type);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // XPending flushes the output and reads what has arrived, so poll sleeps only on an empty
      // queue. The 50 ms limit brings the loop back to check the deadline.
      if (!XPending(x_)) {
        pollfd fd{ConnectionNumber(x_), POLLIN, 0};
        poll(&fd, 1, 50);
        continue;
      }
      XEvent event;
      XNextEvent(x_, &event);
      if (event.type == ClientMessage && event.xclient.message_type == wanted) return true;
      if (event.type == SelectionRequest) give(event.xselectionrequest, data);
    }
    return false;
  }

  Window window() const { return window_; }

 private:
  void give(const XSelectionRequestEvent& request, const std::string& data) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property;
    // The property is written before the notice is sent, because the requestor reads it once told.
    // Format 8 makes the length a count of bytes.
    XChangeProperty(x_, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XSendEvent(x_, request.requestor, False, NoEventMask, &reply);
    XFlush(x_);
  }

  Display* x_;
  Window window_;
};

}  // namespace

std::string drop_on_window(const std::string& display, unsigned long window,
                           const std::string& uri_list) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return "cannot open the display";
  std::string error;
  {
    // The inner block destroys the source's window while the connection is still open.
    DragSource source(x);
    const Window target = window;
    XSetSelectionOwner(x, source.atom("XdndSelection"), source.window(), CurrentTime);
    // Where the pointer would be: inside the window, in root coordinates.
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(x, target, DefaultRootWindow(x), 20, 20, &root_x, &root_y, &child);
    const long version = 5;
    // The version sits in the top byte, 5 << 24 = 0x05000000. The clear lowest bit says that the
    // types are in the message itself, here just one.
    source.send(target, "XdndEnter", version << 24, static_cast<long>(source.atom("text/uri-list")),
                0, 0);
    // Root x goes in the high 16 bits and y in the low: (120, 70) becomes 120 * 65536 + 70 =
    // 7864390.
    source.send(target, "XdndPosition", 0, (long(root_x) << 16) | root_y, CurrentTime,
                static_cast<long>(source.atom("XdndActionCopy")));
    if (!source.wait_for("XdndStatus", uri_list)) {
      error = "no XdndStatus from the window";
    } else {
      source.send(target, "XdndDrop", 0, CurrentTime, 0, 0);
      if (!source.wait_for("XdndFinished", uri_list)) error = "no XdndFinished from the window";
    }
  }
  XCloseDisplay(x);
  return error;
}

}  // namespace host_testing
