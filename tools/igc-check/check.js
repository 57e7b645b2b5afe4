#!/usr/bin/env node
// Reads an IGC file with the independent igc-parser (strict mode) and prints
// what it understood as plain lines, one item each, for a test to compare:
//   date 2009-12-31
//   header <field> <value>
//   fix <HH:MM:SS> <timestamp ms> <latitude> <longitude> <A|V> <pressure alt|null> <gps alt|null>
// Usage: check.js <folder holding node_modules/igc-parser> <file.igc>
// Exit status 0 when the parser accepted the file, 1 when it refused it
// (the reason on standard output as "error <text>"), 2 on a usage problem.
'use strict';
const fs = require('fs');
const path = require('path');

if (process.argv.length !== 4) {
  console.log('error usage: check.js <module folder> <file.igc>');
  process.exit(2);
}
let IGCParser;
try {
  IGCParser = require(path.join(process.argv[2], 'node_modules', 'igc-parser'));
} catch (e) {
  console.log('error igc-parser not installed: ' + e.message);
  process.exit(2);
}

let result;
try {
  result = IGCParser.parse(fs.readFileSync(process.argv[3], 'latin1'), { lenient: false });
} catch (e) {
  console.log('error ' + e.message);
  process.exit(1);
}

const out = [];
out.push('date ' + result.date);
for (const field of ['loggerManufacturer', 'loggerId', 'pilot', 'gliderType', 'registration',
                     'geoDatum', 'firmwareVersion', 'hardwareVersion', 'loggerType']) {
  out.push('header ' + field + ' ' + JSON.stringify(result[field]));
}
for (const f of result.fixes) {
  out.push(['fix', f.time, f.timestamp, f.latitude.toFixed(7), f.longitude.toFixed(7),
            f.valid ? 'A' : 'V', String(f.pressureAltitude), String(f.gpsAltitude)].join(' '));
}
console.log(out.join('\n'));
