'use strict';
// The relayed input is the one message of every step, so the relay writes its frame itself: the very bytes
// Colyseus's own send would make (ROOM_DATA, the type "in", the msgpack array [seat, step, x, y]), without
// a general encoder and its allocations on the hot road.
const ROOM_DATA = 13;
const IN_HEADER = [ROOM_DATA, 0xa2, 0x69, 0x6e, 0x94];

// Writes a msgpack integer at offset the shortest way, as msgpack packers do; returns the new offset.
function writeInt(bytes, offset, value) {
  if (value >= 0) {
    if (value < 0x80) {
      bytes[offset] = value;
      return offset + 1;
    }
    if (value < 0x100) {
      bytes[offset] = 0xcc;
      bytes[offset + 1] = value;
      return offset + 2;
    }
    if (value < 0x10000) {
      bytes[offset] = 0xcd;
      bytes.writeUInt16BE(value, offset + 1);
      return offset + 3;
    }
    bytes[offset] = 0xce;
    bytes.writeUInt32BE(value, offset + 1);
    return offset + 5;
  }
  if (value >= -32) {
    bytes[offset] = value & 0xff;
    return offset + 1;
  }
  if (value >= -128) {
    bytes[offset] = 0xd0;
    bytes.writeInt8(value, offset + 1);
    return offset + 2;
  }
  bytes[offset] = 0xd1;
  bytes.writeInt16BE(value, offset + 1);
  return offset + 3;
}

// seat 0 or 1, step 0..2^31-1, axes -100..100: at most 5 + 1 + 5 + 2 + 2 bytes.
function inputFrame(seat, step, x, y) {
  const bytes = Buffer.allocUnsafe(15);
  for (let i = 0; i < IN_HEADER.length; i++) bytes[i] = IN_HEADER[i];
  let offset = writeInt(bytes, IN_HEADER.length, seat);
  offset = writeInt(bytes, offset, step);
  offset = writeInt(bytes, offset, x);
  offset = writeInt(bytes, offset, y);
  return bytes.subarray(0, offset);
}

module.exports = { inputFrame };
