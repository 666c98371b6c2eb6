// The screen as an 8-bit indexed PNG whose palette index is the colour
// number, like the pictures of the other hosts.
const pagePng = (function() {
  'use strict';
  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    return out;
  }

  // zlib data in stored blocks, for a browser without CompressionStream.
  function storedZlib(raw) {
    const blocks = Math.ceil(raw.length / 65535);
    const out = new Uint8Array(2 + raw.length + 5 * blocks + 4);
    out[0] = 0x78;
    out[1] = 0x01;
    let at = 2;
    for (let start = 0; start < raw.length; start += 65535) {
      const length = Math.min(65535, raw.length - start);
      out[at] = start + length >= raw.length ? 1 : 0;
      out[at + 1] = length & 0xff;
      out[at + 2] = length >> 8;
      out[at + 3] = ~length & 0xff;
      out[at + 4] = (~length >> 8) & 0xff;
      out.set(raw.subarray(start, start + length), at + 5);
      at += 5 + length;
    }
    let a = 1;
    let b = 0;
    for (let i = 0; i < raw.length; i++) {
      a = (a + raw[i]) % 65521;
      b = (b + a) % 65521;
    }
    new DataView(out.buffer).setUint32(at, ((b << 16) | a) >>> 0);
    return out;
  }

  async function zlib(raw) {
    if (typeof CompressionStream !== 'function') return storedZlib(raw);
    const stream = new Blob([raw]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // `pixels`: one colour number a pixel, row after row.
  async function indexedPng(pixels, width, height, palette) {
    const raw = new Uint8Array((width + 1) * height);
    for (let y = 0; y < height; y++) {
      raw[y * (width + 1)] = 0;  // filter: none
      raw.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    }
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 3, 0, 0, 0], 8);  // 8 bits, indexed colour
    const colours = new Uint8Array(3 * palette.length);
    palette.forEach((rgb, i) => colours.set([rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff], 3 * i));
    const signature = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
    return new Blob(
        [
          signature, chunk('IHDR', header), chunk('PLTE', colours), chunk('IDAT', await zlib(raw)),
          chunk('IEND', new Uint8Array(0))
        ],
        {type: 'image/png'});
  }

  return {indexedPng};
})();
