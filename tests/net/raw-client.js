'use strict';
// A bare seat for the server tests: speaks the room protocol directly, so a test can send what no
// honest game would (oversize, out of order, another seat's inputs, a flood).
const path = require('path');
const modules = path.join(__dirname, '../../server/node_modules');
const WebSocket = require(path.join(modules, 'ws'));
const { pack, unpack } = require(path.join(modules, '@colyseus/msgpackr'));

const JOIN_ROOM = 10, ERROR = 11, LEAVE_ROOM = 12, ROOM_DATA = 13;

async function matchmake(endpoint, method, name, options) {
  const response = await fetch(`http://${endpoint}/matchmake/${method}/${name}`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(options || {}),
  });
  const body = await response.json();
  if (body.error) throw new Error(`${method} ${name}: ${body.error}`);
  return body;
}

function typeBytes(type) {
  const bytes = Buffer.from(type, 'utf8');
  return Buffer.concat([Buffer.from([0xa0 | bytes.length]), bytes]);
}

class Seat {
  static async join(endpoint, method, name, options) {
    const reservation = await matchmake(endpoint, method, name, options);
    const seat = new Seat();
    seat.roomId = reservation.room.roomId;
    seat.address = reservation.room.publicAddress || endpoint;
    seat.sessionId = reservation.sessionId;
    await seat.open(`ws://${seat.address}/${reservation.room.processId}/${seat.roomId}?sessionId=${reservation.sessionId}`);
    return seat;
  }

  // Takes the seat back after a lost connection, as the game does, keeping what was heard so far.
  async reconnect(endpoint) {
    const reservation = await matchmake(endpoint, 'reconnect', this.roomId, { reconnectionToken: this.token });
    const heard = this.messages;
    await this.open(`ws://${this.address}/${reservation.room.processId}/${this.roomId}?sessionId=${reservation.sessionId}` +
      `&reconnectionToken=${this.token}`);
    this.messages = heard.concat(this.messages);
    return this;
  }

  open(url) {
    this.messages = [];
    this.waiters = [];
    this.closed = false;
    return new Promise((resolve, reject) => {
      this.socket = new WebSocket(url);
      this.socket.binaryType = 'nodebuffer';
      this.socket.on('message', (data) => {
        const code = data[0];
        if (code === JOIN_ROOM) {
          this.token = data.subarray(2, 2 + data[1]).toString('utf8');
          this.socket.send(Buffer.from([JOIN_ROOM]));
          resolve(this);
        } else if (code === ROOM_DATA) {
          const length = data[1] & 0x1f;
          const type = data.subarray(2, 2 + length).toString('utf8');
          const message = data.length > 2 + length ? unpack(data.subarray(2 + length)) : undefined;
          this.messages.push({ type, message, at: Date.now() });
          this.waiters = this.waiters.filter((w) => !w());
        } else if (code === ERROR) {
          reject(new Error('room refused the seat'));
        }
      });
      this.socket.on('close', (code) => {
        this.closed = true;
        this.closeCode = code;
        this.waiters = this.waiters.filter((w) => !w());
        reject(new Error(`closed ${code}`));
      });
      this.socket.on('error', () => {});
    });
  }

  encode(type, message) {
    return Buffer.concat([Buffer.from([ROOM_DATA]), typeBytes(type), pack(message)]);
  }

  send(type, message) {
    this.sendRaw(this.encode(type, message));
  }

  sendRaw(bytes) {
    if (this.socket.readyState === WebSocket.OPEN) this.socket.send(bytes);
  }

  of(type) {
    return this.messages.filter((m) => m.type === type).map((m) => m.message);
  }

  // Resolves when check() holds, or rejects after ms.
  until(check, ms) {
    return new Promise((resolve, reject) => {
      if (check()) return resolve();
      const timer = setTimeout(() => reject(new Error('timed out')), ms);
      this.waiters.push(() => {
        if (!check()) return false;
        clearTimeout(timer);
        resolve();
        return true;
      });
    });
  }

  leave() {
    this.sendRaw(Buffer.from([LEAVE_ROOM]));
  }

  kill() {
    this.socket.terminate();
  }
}

Seat.msgpack = { pack, unpack };

module.exports = { Seat, matchmake };
