// Packs PNG pictures into the two icon containers that take PNG data as is:
//   node pack.mjs ico  <out.ico>  <png>...           (entries in the given order)
//   node pack.mjs icns <out.icns> <type>=<png>...    (e.g. ic07=128.png)
import { readFileSync, writeFileSync } from 'node:fs';

const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function readPng(path) {
  const data = readFileSync(path);
  if (!data.subarray(0, 8).equals(pngSignature)) {
    throw new Error(`${path} is not a PNG file`);
  }
  // The IHDR chunk comes first: width and height at bytes 16 and 20.
  return { data, width: data.readUInt32BE(16), height: data.readUInt32BE(20) };
}

// ICO: a directory of 16-byte entries, then the pictures; a side of 256 is written as 0.
function packIco(pngs) {
  const headerSize = 6 + 16 * pngs.length;
  const header = Buffer.alloc(headerSize);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(pngs.length, 4);
  let offset = headerSize;
  pngs.forEach((png, i) => {
    if (png.width > 256 || png.height > 256) {
      throw new Error('ICO pictures are at most 256 pixels square');
    }
    const entry = 6 + 16 * i;
    header.writeUInt8(png.width % 256, entry);
    header.writeUInt8(png.height % 256, entry + 1);
    header.writeUInt8(0, entry + 2);
    header.writeUInt8(0, entry + 3);
    header.writeUInt16LE(1, entry + 4);
    header.writeUInt16LE(32, entry + 6);
    header.writeUInt32LE(png.data.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += png.data.length;
  });
  return Buffer.concat([header, ...pngs.map((png) => png.data)]);
}

// ICNS: "icns" and the total length, then per picture its four-letter type and length.
function packIcns(typedPngs) {
  const blocks = typedPngs.map(({ type, png }) => {
    if (!/^[\x20-\x7e]{4}$/.test(type)) {
      throw new Error(`bad ICNS type "${type}"`);
    }
    const head = Buffer.alloc(8);
    head.write(type, 0, 'latin1');
    head.writeUInt32BE(8 + png.data.length, 4);
    return Buffer.concat([head, png.data]);
  });
  const head = Buffer.alloc(8);
  head.write('icns', 0, 'latin1');
  head.writeUInt32BE(8 + blocks.reduce((sum, block) => sum + block.length, 0), 4);
  return Buffer.concat([head, ...blocks]);
}

function main([format, output, ...inputs]) {
  if (format === 'ico') {
    writeFileSync(output, packIco(inputs.map(readPng)));
  } else if (format === 'icns') {
    const typed = inputs.map((arg) => {
      const [type, path] = arg.split('=');
      return { type, png: readPng(path) };
    });
    writeFileSync(output, packIcns(typed));
  } else {
    throw new Error('usage: node pack.mjs ico|icns <output> <inputs>...');
  }
}

main(process.argv.slice(2));
