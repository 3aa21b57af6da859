// The server a user might pick instead of the game server: Node `ws` and better-sqlite3 doing
// the same durable spin transaction (balance read, debit and win, a ledger row, one synchronous
// WAL commit), with every spin that arrives in one event-loop turn booked in one transaction.
// Same launch check, same answer shape, same database layout as casino-services, so
// loadgen-spins drives both alike. Loopback only.
//
// usage: node spin-peer.js --db PATH --secret-file FILE [--port N] [--deflate on]
// Prints "game server at ws://127.0.0.1:PORT/ws" once listening, as casino-services does.
'use strict';
const crypto = require('crypto');
const http = require('http');
const Database = require('better-sqlite3');
const { WebSocketServer } = require('ws');

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const secret = require('fs').readFileSync(args['secret-file'], 'utf8').trim();
const db = new Database(args.db);
db.pragma('journal_mode = WAL');
db.pragma('synchronous = FULL');
db.exec(`CREATE TABLE IF NOT EXISTS spins(id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL,
  bet_cents INTEGER NOT NULL, paid_win_cents INTEGER NOT NULL, free_games INTEGER NOT NULL,
  free_win_cents INTEGER NOT NULL, balance_after_cents INTEGER NOT NULL, outcome TEXT NOT NULL,
  created_at INTEGER NOT NULL)`);
// The same index by player as the game server's ledger (for a player's spin history).
db.exec('CREATE INDEX IF NOT EXISTS spins_user ON spins(user_id, id)');
const balanceOf = db.prepare('SELECT balance_cents FROM users WHERE id = ?').pluck();
const setBalance = db.prepare('UPDATE users SET balance_cents = ? WHERE id = ?');
const record = db.prepare(`INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents,
  balance_after_cents, outcome, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)`);

// A five-reel, four-row ways slot: symbols 1..13, 12 wild, 13 scatter; a symbol pays when it
// (or a wild) lies on the leading three reels or more; three scatters or more give free games.
const kPays = [0, 0.2, 0.2, 0.3, 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.5, 3, 0, 0];
const kReelFactor = [0, 0, 0, 1, 2, 5];
const kWeights = [0, 9, 9, 8, 8, 7, 6, 5, 4, 3, 3, 2, 2, 2];
const kTotalWeight = kWeights.reduce((a, b) => a + b, 0);
function drawSymbol() {
  let r = Math.random() * kTotalWeight;
  for (let s = 1; s < kWeights.length; ++s) if ((r -= kWeights[s]) < 0) return s;
  return 1;
}
function play(free) {
  const grid = [];
  let scatters = 0;
  for (let reel = 0; reel < 5; ++reel) {
    const rows = [];
    for (let row = 0; row < 4; ++row) { const s = drawSymbol(); if (s === 13) ++scatters; rows.push(s); }
    grid.push(rows);
  }
  const matches = {};
  let rate = 0;
  const multiplierNumbers = [];
  for (const symbol of new Set(grid[0])) {
    if (symbol >= 12) continue;
    let reels = 0, count = 0;
    for (; reels < 5; ++reels) {
      const here = grid[reels].filter((s) => s === symbol || s === 12).length;
      if (here === 0) break;
      count += here;
    }
    if (reels < 3) continue;
    matches[symbol] = { count, rowCount: reels };
    rate += kPays[symbol] * kReelFactor[reels];
  }
  if (free) for (const reel of grid) for (const s of reel) if (s === 12 && rate > 0) multiplierNumbers.push(Math.random() < 0.3 ? 3 : 2);
  return { grid, matches, rate, scatters, multiplierNumbers };
}

const pending = [];
const book = db.transaction((spins) => {
  const now = Math.floor(Date.now() / 1000);
  for (const spin of spins) {
    const balance = balanceOf.get(spin.userId);
    const betCents = spin.bet * 100;
    if (balance === undefined) { spin.answer = JSON.stringify({ status: 'error', message: 'Unknown user' }); continue; }
    if (balance < betCents) { spin.answer = JSON.stringify({ status: 'error', message: 'Insufficient balance' }); continue; }
    const paid = play(false);
    const freeGames = [];
    if (paid.scatters >= 3) for (let i = 0; i < 5 + 3 * (paid.scatters - 3); ++i) freeGames.push(play(true));
    const paidCents = Math.round(paid.rate * betCents);
    const freeCents = freeGames.map((g) => Math.round(g.rate * betCents));
    const freeTotal = freeCents.reduce((a, b) => a + b, 0);
    const after = balance - betCents + paidCents + freeTotal;
    setBalance.run(after, spin.userId);
    const outcome = JSON.stringify({ grid: paid.grid, freeGrids: freeGames.map((g) => ({ grid: g.grid, multiplierNumbers: g.multiplierNumbers })) });
    const id = record.run(spin.userId, betCents, paidCents, freeGames.length, freeTotal, after, outcome, now).lastInsertRowid;
    spin.answer = JSON.stringify({
      unique: Number(id), grid: paid.grid, payout: paidCents / 100, totalFreePayout: freeTotal / 100,
      freeGames: freeGames.length,
      freeGrids: freeGames.map((g, i) => ({ unique: i + 1, grid: g.grid, payout: freeCents[i] / 100, rate: g.rate,
        SymbolMatches: g.matches, multiplierNumbers: g.multiplierNumbers })),
      injected: false, usedPayoutAmount: 0, injectedAmount: 0, injectedRemain: 0, totalRemain: 0, remainSpinCount: 0,
      symbolMatches: paid.matches, userData: { userId: spin.userId, amount: after / 100 },
    });
  }
});
// Everything that arrived in this turn of the event loop, in one durable commit.
function flush() {
  const spins = pending.splice(0);
  try {
    book(spins);
  } catch (error) {
    for (const spin of spins) spin.answer = JSON.stringify({ status: 'error', message: 'Spin failed, balance unchanged' });
  }
  for (const spin of spins) spin.socket.send(spin.answer);
}

// "nonce.mac", the MAC over user id, time and nonce, as the game server checks it (the peer
// checks the signature only, not the nonce's use: it measures spins, not admissions).
function signed(userId, time, sign) {
  const dot = sign.indexOf('.');
  if (dot <= 0) return false;
  const nonce = sign.slice(0, dot);
  const given = sign.slice(dot + 1);
  const expected = crypto.createHmac('sha256', secret).update(`${userId}\n${time}\n${nonce}`).digest('base64');
  return given.length === expected.length && crypto.timingSafeEqual(Buffer.from(given), Buffer.from(expected));
}

const server = http.createServer((req, res) => { res.writeHead(404); res.end(); });
const wss = new WebSocketServer({ noServer: true, perMessageDeflate: args.deflate === 'on' });
server.on('upgrade', (req, socket, head) => {
  const url = new URL(req.url, 'http://localhost');
  const userId = url.searchParams.get('userId') || '';
  if (url.pathname !== '/ws' || !signed(userId, url.searchParams.get('requestTime') || '', url.searchParams.get('sign') || '')) {
    socket.end('HTTP/1.1 403 Forbidden\r\n\r\n');
    return;
  }
  wss.handleUpgrade(req, socket, head, (ws) => {
    ws.send(JSON.stringify({ data: { userId, amount: (balanceOf.get(userId) || 0) / 100 } }));
    ws.on('message', (data) => {
      let bet = 0;
      try { bet = JSON.parse(data).bet; } catch (e) { bet = undefined; }
      if (!Number.isInteger(bet) || bet <= 0) { ws.send(JSON.stringify({ status: 'error', message: 'Invalid bet' })); return; }
      if (pending.length === 0) setImmediate(flush);
      pending.push({ userId, bet, socket: ws, answer: '' });
    });
  });
});
server.listen(Number(args.port || 0), '127.0.0.1', () => {
  console.log(`game server at ws://127.0.0.1:${server.address().port}/ws`);
});
process.on('SIGTERM', () => { db.close(); process.exit(0); });
