'use strict';
// One online fight: two seats, each seat's inputs relayed to the other. The server never runs the
// fight; it only makes sure each side hears exactly the other side's inputs, in order, once.
const crypto = require('crypto');
const { Room } = require('@colyseus/core');
const limits = require('./limits');
const { inputFrame } = require('./wire');

const CODE_LETTERS = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789'; // no 0/O or 1/I to misread when typed
const CODE_SET = 'ragdoll:match-codes';

function randomCode() {
  let code = '';
  for (let i = 0; i < limits.codeLength; i++) code += CODE_LETTERS[crypto.randomInt(CODE_LETTERS.length)];
  return code;
}

function isInt(v, lo, hi) {
  return Number.isInteger(v) && v >= lo && v <= hi;
}

function cleanNick(nick) {
  if (typeof nick !== 'string') return 'Player';
  const trimmed = nick.replace(/[\u0000-\u001f]/g, '').slice(0, limits.nickLength).trim();
  return trimmed.length > 0 ? trimmed : 'Player';
}

class MatchRoom extends Room {
  async onCreate(options) {
    this.maxClients = 2;
    this.seats = [null, null];
    this.started = false;
    this.over = false;
    this.dropped = { shape: 0, order: 0, ahead: 0, rate: 0, early: 0, unknown: 0 };
    this.reconnectSeconds = MatchRoom.reconnectSeconds;
    // The room has no synchronised state: no patches to send, so no timer 20 times a second for each room.
    // (The room's clock ticks only with the patches; the room's own timers are plain ones.)
    this.patchRate = null;
    if (options && options.private === true) {
      this.roomId = await this.claimCode();
      this.code = this.roomId;
      await this.setPrivate(true);
    }
    this.onMessage('in', (client, message) => this.onInput(client, message));
    this.onMessage('hash', (client, message) => this.onHash(client, message));
    this.onMessage('ping', (client, message) => this.onPing(client, message));
    this.onMessage('over', (client, message) => this.onOver(client, message));
    this.onMessage('resume', (client, message) => this.onResume(client, message));
    this.onMessage('*', (client, type) => this.drop(client, 'unknown', `unknown message type ${String(type).slice(0, 20)}`));
    MatchRoom.open++;
    // A friend's room that nobody joins does not hold its code forever.
    this.unclaimedTimer = setTimeout(() => {
      if (!this.started) this.disconnect();
    }, limits.waitForSecondSeatMs);
  }

  async claimCode() {
    for (let attempt = 0; attempt < 20; attempt++) {
      const code = randomCode();
      if (!(await this.presence.sismember(CODE_SET, code))) {
        await this.presence.sadd(CODE_SET, code);
        return code;
      }
    }
    throw new Error('no free room code');
  }

  onJoin(client, options) {
    options = options || {};
    const seat = this.seats[0] === null ? 0 : 1;
    const player = {
      nick: cleanNick(options.nick),
      hero: isInt(options.hero, 0, limits.maxHero) ? options.hero : 0,
      weapon: isInt(options.weapon, 0, limits.maxWeapon) ? options.weapon : 0,
    };
    this.seats[seat] = {
      sessionId: client.sessionId,
      client,
      player,
      last: -1,
      history: [],
      tokens: limits.burstMessages,
      refilledAt: Date.now(),
      rtt: 0,
    };
    client.userData = { seat };
    if (this.seats[0] && this.seats[1]) this.start();
  }

  start() {
    this.started = true;
    this.seed = crypto.randomInt(1, 0x7fffffff);
    this.arena = crypto.randomInt(1, limits.arenas + 1);
    const players = this.seats.map((s) => s.player);
    for (let seat = 0; seat < 2; seat++) {
      this.seats[seat].client.send('start', { seat, seed: this.seed, arena: this.arena, players });
    }
  }

  seatOf(client) {
    for (let seat = 0; seat < 2; seat++) {
      if (this.seats[seat] && this.seats[seat].sessionId === client.sessionId) return seat;
    }
    return -1;
  }

  // Counts and names every refused message once in a while, so a hostile client cannot fill the log.
  drop(client, kind, why) {
    this.dropped[kind]++;
    const total = Object.values(this.dropped).reduce((a, b) => a + b, 0);
    if (total <= 5 || total % 1000 === 0) {
      console.warn(`room ${this.roomId}: dropped a message from ${client.sessionId} (${why}); ${total} dropped so far`);
    }
  }

  // Token bucket per seat: a steady step rate with some room for a burst when the input delay grows.
  withinRate(seat) {
    const now = Date.now();
    seat.tokens = Math.min(limits.burstMessages, seat.tokens + ((now - seat.refilledAt) / 1000) * limits.messagesPerSecond);
    seat.refilledAt = now;
    if (seat.tokens < 1) return false;
    seat.tokens -= 1;
    return true;
  }

  // Shared gate of every seat message: a known seat, inside its rate, and the fight under way.
  gate(client) {
    const index = this.seatOf(client);
    if (index < 0) return null;
    const seat = this.seats[index];
    if (!this.withinRate(seat)) {
      this.drop(client, 'rate', 'too many messages');
      return null;
    }
    if (!this.started) {
      this.drop(client, 'early', 'before the fight started');
      return null;
    }
    return { index, seat, other: this.seats[1 - index] };
  }

  onInput(client, message) {
    const g = this.gate(client);
    if (!g) return;
    if (!Array.isArray(message) || message.length !== 3 || !isInt(message[0], 0, limits.maxStep) ||
        !isInt(message[1], -limits.axisScale, limits.axisScale) || !isInt(message[2], -limits.axisScale, limits.axisScale)) {
      this.drop(client, 'shape', 'not an input [step, x, y]');
      return;
    }
    const step = message[0];
    if (step !== g.seat.last + 1) {
      this.drop(client, 'order', `step ${step} after ${g.seat.last}`);
      return;
    }
    if (step > g.other.last + limits.maxStepsAhead) {
      this.drop(client, 'ahead', `step ${step} while the other seat is at ${g.other.last}`);
      return;
    }
    g.seat.last = step;
    const relayed = { step, frame: inputFrame(g.index, step, message[1], message[2]) };
    g.seat.history.push(relayed);
    if (g.seat.history.length > limits.historySteps) g.seat.history.shift();
    g.other.client.enqueueRaw(relayed.frame);
  }

  onHash(client, message) {
    const g = this.gate(client);
    if (!g) return;
    if (!Array.isArray(message) || message.length !== 2 || !isInt(message[0], 0, limits.maxStep) ||
        !isInt(message[1], 0, 0xffffffff)) {
      this.drop(client, 'shape', 'not a hash [step, hash]');
      return;
    }
    g.other.client.send('hash', [g.index, message[0], message[1]]);
  }

  // The peer's own round trip rides along, so each side can judge the whole road between them.
  onPing(client, message) {
    const index = this.seatOf(client);
    if (index < 0 || !Array.isArray(message) || message.length !== 2 || typeof message[0] !== 'number' ||
        !isInt(message[1], 0, 60000)) {
      this.drop(client, 'shape', 'not a ping [time, roundTrip]');
      return;
    }
    if (!this.withinRate(this.seats[index])) return this.drop(client, 'rate', 'too many messages');
    this.seats[index].rtt = message[1];
    const other = this.seats[1 - index];
    client.send('pong', [message[0], other ? other.rtt : 0]);
  }

  onOver(client, message) {
    const g = this.gate(client);
    if (!g) return;
    if (!Array.isArray(message) || message.length !== 2 || !isInt(message[0], 0, limits.maxStep) || !isInt(message[1], -1, 1)) {
      this.drop(client, 'shape', 'not a result [step, winner]');
      return;
    }
    this.over = true;
  }

  // After a reconnection the seat gets back what the other side sent while it was away, and learns
  // which of its own inputs arrived, so it can send the rest again.
  onResume(client, message) {
    const index = this.seatOf(client);
    if (index < 0 || !Array.isArray(message) || message.length !== 1 || !isInt(message[0], -1, limits.maxStep)) {
      this.drop(client, 'shape', 'not a resume [lastStep]');
      return;
    }
    const seat = this.seats[index];
    const other = this.seats[1 - index];
    const from = message[0];
    const first = other.history.length > 0 ? other.history[0].step : other.last + 1;
    if (from + 1 < first) {
      this.end('left');
      return;
    }
    client.send('resumed', [seat.last]);
    for (const relayed of other.history) {
      if (relayed.step > from) client.enqueueRaw(relayed.frame);
    }
  }

  async onLeave(client, consented) {
    const index = this.seatOf(client);
    if (index < 0) return;
    const other = this.seats[1 - index];
    if (consented || !this.started || this.over || this.reconnectSeconds <= 0) {
      this.end('left', index);
      return;
    }
    if (other) other.client.send('peer', ['away']);
    try {
      const back = await this.allowReconnection(client, this.reconnectSeconds);
      this.seats[index].client = back;
      if (other) other.client.send('peer', ['back']);
    } catch (e) {
      this.end('left', index);
    }
  }

  end(reason, leaverSeat) {
    if (this.ended) return;
    this.ended = true;
    for (let seat = 0; seat < 2; seat++) {
      if (seat === leaverSeat || !this.seats[seat]) continue;
      this.seats[seat].client.send('end', [reason]);
    }
    this.disconnect();
  }

  async onDispose() {
    clearTimeout(this.unclaimedTimer);
    MatchRoom.open--;
    if (this.code) await this.presence.srem(CODE_SET, this.code);
    const total = Object.values(this.dropped).reduce((a, b) => a + b, 0);
    if (total > 0) console.log(`room ${this.roomId} closed; dropped ${JSON.stringify(this.dropped)}`);
  }
}

MatchRoom.reconnectSeconds = 3;
MatchRoom.open = 0;

module.exports = { MatchRoom };
