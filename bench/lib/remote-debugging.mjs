// A connection to a running page through the engine's own remote inspector,
// so the page needs no hook of its own: WebKit's inspector HTTP server
// (WEBKIT_INSPECTOR_HTTP_SERVER) for the WebKitGTK programs, the DevTools
// protocol (--remote-debugging-port) for Chromium. Only Runtime.evaluate is
// used. Every request has a time limit, and fails at once when the
// connection ends (the page's process or its host ended), naming what it
// waited for.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import WebSocket from 'ws';
import { shortText, withTimeout } from '../../tests/support/time-limit.mjs';

const answerTimeoutMs = 10000;
const connectTimeoutMs = 10000;

class PageConnection {
  constructor(socket, wrap, unwrap) {
    this.socket = socket;
    this.wrap = wrap; // request -> what is sent on the socket
    this.unwrap = unwrap; // message -> page reply or null
    this.nextId = 1;
    this.pending = new Map(); // id -> { answer(reply), fail(why) }
    socket.on('message', (data) => {
      const reply = this.unwrap(JSON.parse(String(data)));
      const waiter = reply && this.pending.get(reply.id);
      if (!waiter) return;
      this.pending.delete(reply.id);
      waiter.answer(reply);
    });
    socket.on('close', () => this.failPending('the inspector connection closed'));
  }

  // Fails every request still waiting for an answer that will not come.
  failPending(why) {
    for (const waiter of this.pending.values()) waiter.fail(why);
    this.pending.clear();
  }

  evaluate(expression) {
    const what = `the page to evaluate ${shortText(expression)}`;
    if (this.socket.readyState !== WebSocket.OPEN) {
      return Promise.reject(new Error(`the inspector connection is closed: no answer from ${what}`));
    }
    const id = this.nextId++;
    const answer = new Promise((resolve, reject) => {
      this.pending.set(id, {
        answer: (reply) => {
          const failed = reply.error || reply.result?.exceptionDetails || reply.result?.wasThrown;
          if (failed) reject(new Error(`evaluation failed: ${JSON.stringify(reply)}`));
          else resolve(reply.result.result.value);
        },
        fail: (why) => reject(new Error(`${why} while waiting for ${what}`)),
      });
      this.socket.send(
        JSON.stringify(this.wrap({ id, method: 'Runtime.evaluate', params: { expression, returnByValue: true } })),
      );
    });
    return withTimeout(what, answerTimeoutMs, answer, () => this.pending.delete(id));
  }

  close() {
    this.socket.close();
  }
}

function openSocket(url) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(url, { handshakeTimeout: connectTimeoutMs });
    socket.once('open', () => resolve(socket));
    socket.once('error', reject);
  });
}

// The inspector's HTTP listing at `url`, as text or parsed JSON.
async function listing(url, as) {
  const response = await fetch(url, { signal: AbortSignal.timeout(connectTimeoutMs) });
  return response[as]();
}

// WebKit lists the page's socket on the server's start page. Requests to the
// page go through the Target domain of that connection, to the page target
// announced last (a new one appears when the page changes process).
async function connectWebKit(port) {
  const start = await listing(`http://127.0.0.1:${port}/`, 'text');
  const path = /\/socket\/\d+\/\d+\/WebPage/.exec(start)?.[0];
  if (!path) throw new Error('the WebKit inspector lists no page yet');
  const socket = await openSocket(`ws://127.0.0.1:${port}${path}`);
  const announced = new Promise((resolve, reject) => {
    socket.on('message', function first(data) {
      const message = JSON.parse(String(data));
      if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
        socket.off('message', first);
        resolve(message.params.targetInfo.targetId);
      }
    });
    socket.once('close', () => reject(new Error('the inspector connection closed before it named the page')));
  });
  const target = await withTimeout('the WebKit inspector to name the page', connectTimeoutMs, announced, () =>
    socket.close(),
  );
  let targetId = target;
  // A page whose process ends answers nothing more.
  socket.on('message', (data) => {
    const message = JSON.parse(String(data));
    if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
      targetId = message.params.targetInfo.targetId;
    } else if (message.method === 'Target.targetDestroyed' && message.params.targetId === targetId) {
      connection.failPending("the page's web process ended");
    }
  });
  const connection = new PageConnection(
    socket,
    (request) => ({
      id: request.id,
      method: 'Target.sendMessageToTarget',
      params: { targetId, message: JSON.stringify(request) },
    }),
    (message) => (message.method === 'Target.dispatchMessageFromTarget' ? JSON.parse(message.params.message) : null),
  );
  return connection;
}

// Chromium writes the port it chose into the profile folder.
async function connectChromium(userDataDir) {
  const port = (await readFile(join(userDataDir, 'DevToolsActivePort'), 'utf8')).split('\n')[0];
  const targets = await listing(`http://127.0.0.1:${port}/json/list`, 'json');
  const page = targets.find((t) => t.type === 'page');
  if (!page) throw new Error('Chromium lists no page yet');
  const socket = await openSocket(page.webSocketDebuggerUrl);
  return new PageConnection(
    socket,
    (request) => request,
    (message) => (message.id ? message : null),
  );
}

// `where` is { webkitPort } or { chromiumProfile }. Fails while the engine
// does not list the page yet.
export function connectToPage(where) {
  return where.webkitPort ? connectWebKit(where.webkitPort) : connectChromium(where.chromiumProfile);
}
