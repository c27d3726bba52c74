// The page's files that last: every file the program keeps under /home/web_user lies in the
// origin's IndexedDB (database "tsvetogad"): a file written whole is one record of the store
// "files" ({ path, bytes, version }), and each line added to a diary since is one record of
// the store "lines" ({ path, version, bytes }), so that a line costs its own bytes, not the
// whole diary's again. A file is its record's bytes, then its lines in the order of their
// versions; its version is the last one's. A start joins a diary's many lines into its
// record.
// Before the program runs the files are put into the page's file system; each write that the
// program's file keeper hears of (storage.cpp) is one readwrite transaction, strictly
// durable, which the program waits for in its one wait (page.js, a timeout of -3).
//
// - Two tabs: a diary's added bytes are put after the diary as it is stored, within the
//   transaction, so that lines of two tabs both stay; a table is put whole. Each file put or
//   line added is told to the other tabs (BroadcastChannel), which take it into their own
//   file system (a line only where they hold the version before it; otherwise the file is
//   read from the store again), so that a tab reads the table another one wrote before it
//   writes its own.
// - The series in play: the diary line it would have if it ended now is kept after each
//   change (store "inplay": { tab, path, line, header }), under the tab's name. Each tab holds
//   a Web Lock of that name for its life; a start finds the records of tabs that hold none
//   (closed without ending their series) and puts their lines at the end of their diaries,
//   and waits for the lock of each tab still open, to do the same once that one is gone. A
//   line written by the series' end deletes the tab's record in the same transaction.
// - Storage refused (no IndexedDB, its opening failed): the files live in the page's memory
//   only, and the program tells the player so once; a put refused later (storage full) is
//   the failure of that write.

mergeInto(LibraryManager.library, {
  $FileStore__postset: "FileStore.init();",
  $FileStore__deps: ["$Forms", "$FS"],
  $FileStore: {
    home: "/home/web_user/",
    db: null,
    refused: "",
    tab: "",
    results: {},
    nextTicket: 1,
    versions: {},
    // How often each file was put into the page's file system, and how many of the
    // program's writes are on their way.
    changes: {},
    writing: 0,
    channel: null,

    init: function () {
      if (typeof window === "undefined") {
        return;
      }
      addOnPreRun(function () {
        addRunDependency("storage");
        var done = function () {
          removeRunDependency("storage");
        };
        Promise.resolve().then(FileStore.start).then(done, function (error) {
          FileStore.refused = (error && error.name) || "Error";
          FileStore.db = null;
          console.warn("The game's files do not last: " + ((error && error.message) || error));
          done();
        });
      });
    },

    request: function (request) {
      return new Promise(function (resolve, reject) {
        request.onsuccess = function () {
          resolve(request.result);
        };
        request.onerror = function () {
          reject(request.error);
        };
      });
    },

    // The tab's lock, held until the tab is gone.
    holdTabLock: function () {
      if (!navigator.locks) {
        return Promise.resolve();
      }
      return new Promise(function (granted) {
        navigator.locks.request(FileStore.lockName(FileStore.tab), function () {
          granted();
          return new Promise(function () {});
        });
      });
    },

    lockName: function (tab) {
      return "tsvetogad tab " + tab;
    },

    start: function () {
      if (typeof indexedDB === "undefined" || !indexedDB) {
        return Promise.reject(new Error("no IndexedDB"));
      }
      FileStore.tab = self.crypto && crypto.randomUUID ? crypto.randomUUID()
                                                     : String(Math.random()).slice(2) + Date.now();
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
      var opening = indexedDB.open("tsvetogad", 2);
      opening.onupgradeneeded = function () {
        var db = opening.result;
        if (!db.objectStoreNames.contains("files")) {
          db.createObjectStore("files", { keyPath: "path" });
        }
        if (!db.objectStoreNames.contains("inplay")) {
          db.createObjectStore("inplay", { keyPath: "tab" });
        }
        db.createObjectStore("lines", { keyPath: ["path", "version"] });
      };
      return Promise.all([FileStore.request(opening), FileStore.holdTabLock()]).then(function (got) {
        FileStore.db = got[0];
        // A later version of the game, opened in another tab, may change the database: this
        // page's writes then fail, as a file that could not be written.
        FileStore.db.onversionchange = function () {
          FileStore.db.close();
        };
        return navigator.locks ? navigator.locks.query() : null;
      }).then(function (locks) {
        var alive = {};
        if (locks) {
          locks.held.concat(locks.pending).forEach(function (lock) {
            alive[lock.name] = true;
          });
        }
        // Heard from before the files are read, so that none put meanwhile is missed; the
        // later of two versions of a file wins, whichever comes first.
        if (typeof BroadcastChannel !== "undefined") {
          FileStore.channel = new BroadcastChannel("tsvetogad files");
          FileStore.channel.onmessage = function (message) {
            FileStore.take(message.data);
          };
        }
        return FileStore.load(function (tab) {
          return !locks || !!alive[FileStore.lockName(tab)];
        });
      });
    },

    // Ends the series in play of every tab that is gone, then puts every stored file into the
    // page's file system; waits for the tabs still open.
    load: function (isAlive) {
      var waiting = [];
      var transaction = FileStore.db.transaction(FileStore.stores, "readwrite",
                                               { durability: "strict" });
      transaction.objectStore("inplay").getAll().onsuccess = function (event) {
        var gone = event.target.result.filter(function (record) {
          if (isAlive(record.tab)) {
            waiting.push(record.tab);
            return false;
          }
          return true;
        });
        // One after another: each reads the diary as the one before left it.
        var next = function () {
          if (gone.length) {
            FileStore.endInPlay(transaction, gone.shift(), next);
          }
        };
        next();
      };
      // Lines that could not be put now (a full storage) wait for a later start; the files
      // are read all the same.
      return FileStore.completion(transaction).catch(function (error) {
        console.warn("The series in play of closed tabs waits: " + (error && error.name));
      }).then(function () {
        return FileStore.readAll();
      }).then(function (files) {
        files.forEach(function (file) {
          FileStore.take(file);
          if (file.lines >= FileStore.linesToJoin) {
            FileStore.compact(file.path);
          }
        });
        waiting.forEach(FileStore.waitForTab);
      });
    },

    // Every stored file whole: { path, bytes, version, lines (how many were added) }.
    readAll: function () {
      var reading = FileStore.db.transaction(["files", "lines"], "readonly");
      var records = [];
      var lines = [];
      reading.objectStore("files").getAll().onsuccess = function (event) {
        records = event.target.result;
      };
      reading.objectStore("lines").getAll().onsuccess = function (event) {
        lines = event.target.result;
      };
      return FileStore.completion(reading).then(function () {
        var byPath = {};
        records.forEach(function (record) {
          byPath[record.path] = { path: record.path, parts: [record.bytes],
                                  version: record.version, lines: 0 };
        });
        // In the order of their keys: by path, then by version.
        lines.forEach(function (line) {
          var file = byPath[line.path] ||
                     (byPath[line.path] = { path: line.path, parts: [], version: 0, lines: 0 });
          file.parts.push(line.bytes);
          file.version = line.version;
          ++file.lines;
        });
        return Object.keys(byPath).map(function (path) {
          var file = byPath[path];
          return { path: path, bytes: FileStore.joinAll(file.parts), version: file.version,
                   lines: file.lines };
        });
      });
    },

    // The stored file at path whole, or null.
    readStored: function (path) {
      return FileStore.readAll().then(function (files) {
        return files.filter(function (file) {
          return file.path === path;
        })[0] || null;
      });
    },

    // The lines of the file at path joined into its record, in one transaction, so that the
    // next start reads one record; nothing is lost where it fails.
    compact: function (path) {
      try {
        var transaction = FileStore.db.transaction(FileStore.stores, "readwrite");
        FileStore.stateOf(transaction, path, function (state, lines) {
          if (!lines.length) {
            return;
          }
          var parts = [state.file ? state.file.bytes : new Uint8Array(0)];
          lines.forEach(function (line) {
            parts.push(line.bytes);
          });
          transaction.objectStore("files").put(
              { path: path, bytes: FileStore.joinAll(parts), version: state.version });
          transaction.objectStore("lines").delete(FileStore.linesOf(path));
        }, true);
        FileStore.completion(transaction).catch(function () {});
      } catch (error) {
      }
    },

    stores: ["files", "lines", "inplay"],
    // So many lines of a file are joined into its record at a start: the next line then
    // reads the record once.
    linesToJoin: 1000,

    linesOf: function (path) {
      return IDBKeyRange.bound([path, -Infinity], [path, Infinity]);
    },

    // Within the transaction: done({ file: the record or null, version, empty }, the lines
    // when all were asked for) of the stored file at path. The lines of a file all come after
    // its record: where it has one, its record is not read.
    stateOf: function (transaction, path, done, allLines) {
      var lines = transaction.objectStore("lines");
      var withRecord = function (last, all) {
        transaction.objectStore("files").get(path).onsuccess = function (event) {
          var file = event.target.result || null;
          done({ file: file, version: last ? last.version : file ? file.version : 0,
                 empty: !(file && file.bytes.length) && !last }, all);
        };
      };
      if (allLines) {
        lines.getAll(FileStore.linesOf(path)).onsuccess = function (got) {
          var all = got.target.result;
          withRecord(all[all.length - 1], all);
        };
        return;
      }
      lines.openCursor(FileStore.linesOf(path), "prev").onsuccess = function (got) {
        var cursor = got.target.result;
        if (cursor) {
          done({ file: null, version: cursor.value.version, empty: false });
        } else {
          withRecord(null);
        }
      };
    },

    // Within the transaction: the file at path put whole; gives what was put.
    putWhole: function (transaction, path, bytes, state) {
      var put = { path: path, bytes: bytes, version: state.version + 1 };
      transaction.objectStore("files").put(put);
      transaction.objectStore("lines").delete(FileStore.linesOf(path));
      return put;
    },

    // Within the transaction: bytes added at the end of the stored file at path, which is
    // not empty; gives what was added.
    putLine: function (transaction, path, bytes, state) {
      var line = { path: path, version: state.version + 1, bytes: bytes };
      transaction.objectStore("lines").put(line);
      return { path: path, added: bytes, version: line.version };
    },

    // Within the transaction: the line of a series in play put at the end of its diary, and
    // its record deleted; then done(the diary's new record).
    endInPlay: function (transaction, record, done) {
      FileStore.stateOf(transaction, record.path, function (state) {
        var put = state.empty
                      ? FileStore.putWhole(transaction, record.path,
                                           FileStore.join(record.header, record.line), state)
                      : FileStore.putLine(transaction, record.path, record.line, state);
        transaction.objectStore("inplay").delete(record.tab);
        done(put);
      });
    },

    // Once the tab is gone, its series in play goes into its diary.
    waitForTab: function (tab) {
      if (!navigator.locks) {
        return;
      }
      navigator.locks.request(FileStore.lockName(tab), function () {
        if (!FileStore.db) {
          return null;
        }
        var transaction = FileStore.db.transaction(FileStore.stores, "readwrite",
                                                 { durability: "strict" });
        var written = null;
        transaction.objectStore("inplay").get(tab).onsuccess = function (event) {
          if (event.target.result) {
            FileStore.endInPlay(transaction, event.target.result, function (put) {
              written = put;
            });
          }
        };
        return FileStore.completion(transaction).then(function () {
          if (written) {
            FileStore.take(written);
            FileStore.tell(written);
          }
        }, function () {});
      });
    },

    completion: function (transaction) {
      return new Promise(function (resolve, reject) {
        transaction.oncomplete = function () {
          resolve();
        };
        transaction.onabort = function () {
          reject(transaction.error || new Error("the transaction was aborted"));
        };
      });
    },

    join: function (a, b) {
      return FileStore.joinAll([a, b]);
    },

    joinAll: function (parts) {
      var size = 0;
      parts.forEach(function (part) {
        size += part.length;
      });
      var joined = new Uint8Array(size);
      var at = 0;
      parts.forEach(function (part) {
        joined.set(part, at);
        at += part.length;
      });
      return joined;
    },

    startsWith: function (bytes, start) {
      if (bytes.length < start.length) {
        return false;
      }
      for (var i = 0; i < start.length; ++i) {
        if (bytes[i] !== start[i]) {
          return false;
        }
      }
      return true;
    },

    // A stored file, or a line added to one, into the page's file system, unless it holds
    // a later one already; a line that does not follow the version held brings the whole file
    // from the store. inMemory: the page's file holds the line already (its own write). The
    // old file is unlinked first: whatever has it open reads on in it undisturbed. Gives a
    // promise where the file is read from the store.
    take: function (file, inMemory) {
      if (!file || typeof file.path !== "string" || typeof file.version !== "number") {
        return null;
      }
      var held = FileStore.versions[file.path] || 0;
      if (held >= file.version) {
        return null;
      }
      if (file.added) {
        // While the program's own write is on its way, its bytes lie at the end of the page's
        // file: another tab's line is not put after them, the file is read whole instead.
        if (held !== file.version - 1 || (!inMemory && FileStore.writing)) {
          return FileStore.readStored(file.path).then(FileStore.take, function () {});
        }
        FileStore.versions[file.path] = file.version;
        if (!inMemory) {
          FileStore.changes[file.path] = (FileStore.changes[file.path] || 0) + 1;
          var stream = FS.open(file.path, "a");
          try {
            FS.write(stream, file.added, 0, file.added.length);
          } finally {
            FS.close(stream);
          }
        }
        return null;
      }
      FileStore.versions[file.path] = file.version;
      FileStore.changes[file.path] = (FileStore.changes[file.path] || 0) + 1;
      var parts = file.path.split("/").slice(1, -1);
      var folder = "";
      parts.forEach(function (part) {
        folder += "/" + part;
        try {
          FS.mkdir(folder);
        } catch (e) {
        }
      });
      try {
        FS.unlink(file.path);
      } catch (e) {
      }
      FS.writeFile(file.path, file.bytes);
      return null;
    },

    tell: function (file) {
      if (FileStore.channel) {
        FileStore.channel.postMessage(file);
      }
    },

    kept: function (path) {
      return path.indexOf(FileStore.home) === 0;
    },

    // A write: runs body in a transaction of its own, which tells written(what it put, where
    // it lies: "memory" where the page's file holds it already, "stored" where the page's file
    // is to be read from the store again); the ticket's result is 0 once it is lasting, or the
    // number of its failure. The program waits for it.
    keep: function (path, body) {
      var ticket = FileStore.nextTicket++;
      var written = null;
      var placed = "";
      var changes = FileStore.changes[path] || 0;
      var transaction;
      try {
        transaction = FileStore.db.transaction(FileStore.stores, "readwrite",
                                             { durability: "strict" });
        body(transaction, function (put, where) {
          written = put;
          placed = where || "";
        });
      } catch (error) {
        FileStore.results[ticket] = FileStore.failureOf(error);
        return ticket;
      }
      ++FileStore.writing;
      FileStore.completion(transaction).then(function () {
        --FileStore.writing;
        if (!written) {
          return FileStore.settle(ticket, 0);
        }
        FileStore.tell(written);
        // What the page's file held is not what the program wrote where another file was
        // taken into its place meanwhile.
        if (placed === "memory" && (FileStore.changes[path] || 0) !== changes) {
          placed = "stored";
        }
        // Where another tab's line came between, the file is read again before the program
        // goes on.
        var taken = placed === "stored"
                        ? FileStore.readStored(written.path).then(FileStore.take, function () {})
                        : FileStore.take(written, placed === "memory");
        Promise.resolve(taken).then(function () {
          FileStore.settle(ticket, 0);
        });
      }, function (error) {
        --FileStore.writing;
        console.warn("A file of the game was not kept: " + (error && error.name));
        FileStore.settle(ticket, FileStore.failureOf(error));
      });
      return ticket;
    },

    failureOf: function (error) {
      return error && error.name === "QuotaExceededError" ? 2 : 3;
    },

    settle: function (ticket, result) {
      FileStore.results[ticket] = result;
      if (Forms.keptWake) {
        var wake = Forms.keptWake;
        Forms.keptWake = null;
        wake();
      }
    },

    bytes: function (pointer, size) {
      return HEAPU8.slice(pointer, pointer + size);
    },
  },

  // 1 when the files live in the page's memory only: storage was refused.
  forms_storage_refused__deps: ["$FileStore"],
  forms_storage_refused: function () {
    return FileStore.refused && typeof window !== "undefined" ? 1 : 0;
  },

  // The file at path was written whole: it is put as it is now. Gives a ticket, 0 for a file
  // that is not kept.
  forms_storage_replaced__deps: ["$FileStore"],
  forms_storage_replaced: function (pathText) {
    var path = UTF8ToString(pathText);
    if (!FileStore.db || !FileStore.kept(path)) {
      return 0;
    }
    var bytes = FS.readFile(path);
    return FileStore.keep(path, function (transaction, written) {
      FileStore.stateOf(transaction, path, function (state) {
        written(FileStore.putWhole(transaction, path, bytes, state));
      });
    });
  },

  // added was written at the end of the diary at path, header the bytes a new diary begins
  // with: added goes at the end of the stored diary (without its header, when it begins
  // with one and the stored diary has one already), and the tab's series in play is ended.
  forms_storage_appended__deps: ["$FileStore"],
  forms_storage_appended: function (pathText, added, addedSize, header, headerSize) {
    var path = UTF8ToString(pathText);
    if (!FileStore.db || !FileStore.kept(path)) {
      return 0;
    }
    var bytes = FileStore.bytes(added, addedSize);
    var start = FileStore.bytes(header, headerSize);
    return FileStore.keep(path, function (transaction, written) {
      FileStore.stateOf(transaction, path, function (state) {
        if (state.empty) {
          // The program waits meanwhile: the page's diary is as it wrote it.
          written(FileStore.putWhole(transaction, path, FS.readFile(path), state), "memory");
          return;
        }
        if (!FileStore.startsWith(bytes, start)) {
          written(FileStore.putLine(transaction, path, bytes, state), "memory");
          return;
        }
        // A diary the page began anew where the stored one has lines: the page's is the
        // stored one again, read back once the line is kept.
        written(FileStore.putLine(transaction, path, bytes.slice(start.length), state),
                "stored");
      });
      transaction.objectStore("inplay").delete(FileStore.tab);
    });
  },

  // Whether the write of the ticket is still on its way.
  forms_storage_pending__deps: ["$FileStore"],
  forms_storage_pending: function (ticket) {
    return FileStore.results[ticket] === undefined ? 1 : 0;
  },

  // The write's result: 0 lasting, 2 storage full, 3 refused otherwise.
  forms_storage_result__deps: ["$FileStore"],
  forms_storage_result: function (ticket) {
    var result = FileStore.results[ticket];
    delete FileStore.results[ticket];
    return result === undefined ? 3 : result;
  },

  // The line the diary at path would get if the series in play ended now (size 0: none),
  // with the header a new diary begins with. Not waited for.
  forms_storage_in_play__deps: ["$FileStore"],
  forms_storage_in_play: function (pathText, line, lineSize, header, headerSize) {
    var path = UTF8ToString(pathText);
    if (!FileStore.db || !FileStore.kept(path)) {
      return;
    }
    try {
      var transaction = FileStore.db.transaction("inplay", "readwrite");
      var inplay = transaction.objectStore("inplay");
      if (lineSize) {
        inplay.put({ tab: FileStore.tab, path: path, line: FileStore.bytes(line, lineSize),
                     header: FileStore.bytes(header, headerSize) });
      } else {
        inplay.delete(FileStore.tab);
      }
    } catch (error) {
      console.warn("The series in play was not kept: " + error.name);
    }
  },
});
