/*
 * Builds a Paint Shop Pro file in memory. The constructor writes the signature, the version and
 * the attributes block; each AddPalette or AddLayer call then appends one block to bytes_, so
 * blocks follow call order. Put makes every number little-endian. major_ picks the chunk layout:
 * up to version 3, AddBlock writes the chunk length into the block header and Chunk returns the
 * fields unchanged; later versions have Chunk prefix each chunk with its own length.
 */
#include "support/psp_builder.h"

#include <string>

namespace lumivo::test {

namespace {

void Put(PspFile::Bytes& b, std::uint32_t v, int bytes) {
  // Appends v's low `bytes` bytes, lowest first: Put(b, 0x1234, 2) appends 34 12.
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

PspFile::PspFile(int major, int width, int height, int depth, int compression) : major_(major) {
  const std::string signature = "Paint Shop Pro Image File\n\x1a";
  bytes_.assign(signature.begin(), signature.end());
  // The signature is zero-padded to 32 bytes before the major and minor version.
  bytes_.resize(32, 0);
  Put(bytes_, static_cast<std::uint32_t>(major), 2), Put(bytes_, 0, 2);
  Bytes attributes;
  Put(attributes, static_cast<std::uint32_t>(width), 4), Put(attributes, static_cast<std::uint32_t>(height), 4);
  attributes.resize(attributes.size() + 9, 0);
  Put(attributes, static_cast<std::uint32_t>(compression), 2), Put(attributes, static_cast<std::uint32_t>(depth), 2);
  Put(attributes, 1, 2), Put(attributes, 0, 4), attributes.push_back(0);
  Put(attributes, 0, 4), Put(attributes, 0, 4), Put(attributes, 1, 2);
  AddBlock(bytes_, 0, Chunk(attributes), {});
}

void PspFile::AddPalette(const Bytes& bgrx) {
  Bytes count;
  Put(count, static_cast<std::uint32_t>(bgrx.size() / 4), 4);
  // Version 3 keeps the palette entries inside the chunk; later versions carry them after it, as
  // the block's remaining bytes.
  if (major_ <= 3) count.insert(count.end(), bgrx.begin(), bgrx.end());
  AddBlock(bytes_, 2, Chunk(count), major_ <= 3 ? Bytes{} : bgrx);
}

void PspFile::AddLayer(int left, int top, int right, int bottom, const std::vector<Channel>& channels) {
  Bytes info;
  if (major_ <= 3) {
    info.resize(256, 0);
  } else {
    Put(info, 1, 2), info.push_back('L');
  }
  info.push_back(0);
  for (int v : {left, top, right, bottom}) Put(info, static_cast<std::uint32_t>(v), 4);
  info.resize(info.size() + 40, 0);
  Bytes counts;
  Put(counts, 1, 2), Put(counts, static_cast<std::uint32_t>(channels.size()), 2);
  Bytes rest;
  if (major_ <= 3) {
    // Version 3 has no separate chunk for the counts, so they extend the info fields.
    info.insert(info.end(), counts.begin(), counts.end());
  } else {
    rest = Chunk(counts);
  }
  for (const Channel& c : channels) {
    Bytes channel;
    Put(channel, static_cast<std::uint32_t>(c.packed.size()), 4), Put(channel, c.size, 4);
    Put(channel, 0, 2), Put(channel, static_cast<std::uint32_t>(c.type), 2);
    // Each channel becomes a nested block whose chunk gives the packed and unpacked sizes and
    // whose remaining bytes are the packed data.
    AddBlock(rest, 5, Chunk(channel), c.packed);
  }
  Bytes layer;
  AddBlock(layer, 4, Chunk(info), rest);
  // The outer block's chunk is empty, and its total length covers the whole layer block.
  AddBlock(bytes_, 3, {}, layer);
}

PspFile::Bytes PspFile::Chunk(const Bytes& fields) const {
  if (major_ <= 3) return fields;
  Bytes chunk;
  // The length counts its own four bytes, so ten field bytes give 14.
  Put(chunk, static_cast<std::uint32_t>(fields.size() + 4), 4);
  chunk.insert(chunk.end(), fields.begin(), fields.end());
  return chunk;
}

void PspFile::AddBlock(Bytes& into, int id, const Bytes& chunk, const Bytes& rest) const {
  into.insert(into.end(), {'~', 'B', 'K', 0});
  Put(into, static_cast<std::uint32_t>(id), 2);
  if (major_ <= 3) Put(into, static_cast<std::uint32_t>(chunk.size()), 4);
  // The total covers both chunk and rest, so a reader can skip the whole block, including any
  // nested blocks in `rest`.
  Put(into, static_cast<std::uint32_t>(chunk.size() + rest.size()), 4);
  into.insert(into.end(), chunk.begin(), chunk.end());
  into.insert(into.end(), rest.begin(), rest.end());
}

}  // namespace lumivo::test
