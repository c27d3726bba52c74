// The page's files that last: every file the program keeps under /home/web_user is one record
// of the origin's IndexedDB (database "tsvetogad", store "files": { path, bytes, version }).
// Before the program runs they are put into the page's file system; each write that the
// program's file keeper hears of (storage.cpp) is one readwrite transaction, strictly
// durable, which the program waits for in its one wait (page.js, a timeout of -3).
//
// - Two tabs: a diary's added bytes are put at the end of the diary as it is stored, within
//   the transaction, so that lines of two tabs both stay; a table is put whole. Each file put
//   is told to the other tabs (BroadcastChannel), which take it into their own file system,
//   so that a tab reads the table another one wrote before it writes its own.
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
      var opening = indexedDB.open("tsvetogad", 1);
      opening.onupgradeneeded = function () {
        var db = opening.result;
        db.createObjectStore("files", { keyPath: "path" });
        db.createObjectStore("inplay", { keyPath: "tab" });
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
      var transaction = FileStore.db.transaction(["files", "inplay"], "readwrite",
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
        var reading = FileStore.db.transaction("files", "readonly");
        var files = [];
        reading.objectStore("files").getAll().onsuccess = function (event) {
          files = event.target.result;
        };
        return FileStore.completion(reading).then(function () {
          files.forEach(FileStore.take);
          waiting.forEach(FileStore.waitForTab);
        });
      });
    },

    // Within the transaction: the line of a series in play put at the end of its diary, and
    // its record deleted; then done(the diary's new record).
    endInPlay: function (transaction, record, done) {
      var stored = transaction.objectStore("files");
      stored.get(record.path).onsuccess = function (event) {
        var file = event.target.result;
        var before = file ? file.bytes : new Uint8Array(0);
        var line = before.length ? record.line : FileStore.join(record.header, record.line);
        var put = { path: record.path, bytes: FileStore.join(before, line),
                    version: (file ? file.version : 0) + 1 };
        stored.put(put);
        transaction.objectStore("inplay").delete(record.tab);
        done(put);
      };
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
        var transaction = FileStore.db.transaction(["files", "inplay"], "readwrite",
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
      var joined = new Uint8Array(a.length + b.length);
      joined.set(a);
      joined.set(b, a.length);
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

    // A stored file into the page's file system, unless it holds a later one already. The old
    // file is unlinked first: whatever has it open reads on in it undisturbed.
    take: function (file) {
      if (!file || typeof file.path !== "string" || (FileStore.versions[file.path] || 0) >= file.version) {
        return;
      }
      FileStore.versions[file.path] = file.version;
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
    },

    tell: function (file) {
      if (FileStore.channel) {
        FileStore.channel.postMessage(file);
      }
    },

    kept: function (path) {
      return path.indexOf(FileStore.home) === 0;
    },

    // A write: runs body in a transaction of its own; the ticket's result is 0 once it is
    // lasting, or the number of its failure. The program waits for it.
    keep: function (body) {
      var ticket = FileStore.nextTicket++;
      var written = null;
      var transaction;
      try {
        transaction = FileStore.db.transaction(["files", "inplay"], "readwrite",
                                             { durability: "strict" });
        body(transaction, function (put) {
          written = put;
        });
      } catch (error) {
        FileStore.results[ticket] = FileStore.failureOf(error);
        return ticket;
      }
      FileStore.completion(transaction).then(function () {
        if (written) {
          FileStore.take(written);
          FileStore.tell(written);
        }
        FileStore.settle(ticket, 0);
      }, function (error) {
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
    return FileStore.keep(function (transaction, written) {
      var stored = transaction.objectStore("files");
      stored.get(path).onsuccess = function (event) {
        var file = event.target.result;
        var put = { path: path, bytes: bytes, version: (file ? file.version : 0) + 1 };
        stored.put(put);
        written(put);
      };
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
    var whole = FS.readFile(path);
    return FileStore.keep(function (transaction, written) {
      var stored = transaction.objectStore("files");
      stored.get(path).onsuccess = function (event) {
        var file = event.target.result;
        var merged;
        if (!file || !file.bytes.length) {
          merged = whole;
        } else {
          var tail = FileStore.startsWith(bytes, start) ? bytes.subarray(start.length) : bytes;
          merged = FileStore.join(file.bytes, tail);
        }
        var put = { path: path, bytes: merged, version: (file ? file.version : 0) + 1 };
        stored.put(put);
        written(put);
      };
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
