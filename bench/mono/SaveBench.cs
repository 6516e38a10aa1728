// The player record as .NET's BinaryFormatter stores it, for bench/save-vs-mono: the same classes,
// field names, types and order as the game's record ("GameData.gd"), built in an assembly named
// Assembly-CSharp so that the stream names the same library.
//   mono Assembly-CSharp.exe bench N OUT   times N saves and N loads of the full record; writes it to OUT
//   mono Assembly-CSharp.exe check FILE    reads FILE, compares it with the full record field by
//                                          field and writes it again: the same bytes as FILE?
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Korvel {

[Serializable]
public class PlayerData {
  [Serializable]
  public class PlayerLevelData {
    public bool unlocked;
    public bool completed;
    public int highScore;
    public int stars;
  }

  [Serializable]
  public class AchievementData {
    public int id;
    public float progress;
    public bool unlocked;
  }

  [Serializable]
  public class ExpeditionData {
    public int id;
    public bool unlocked;
    public float bestTime;
    public float scorePercentage;
    public int contractTime;
    public int contractId;
  }

  [Serializable]
  public class CorporationData {
    public int corporationPoints;
  }

  public bool dataInitialized;
  public bool isRegistered;
  public bool firstLaunch = true;
  public string playerName = "Gunner Alpha";
  public int credits;
  public int version;
  public DateTime lastSessionTime = DateTime.Now;
  public List<PlayerLevelData> levelDatas = new List<PlayerLevelData>();
  public List<AchievementData> achievementDatas = new List<AchievementData>();
  public List<ExpeditionData> expeditionDatas = new List<ExpeditionData>();
  public List<CorporationData> corporationDatas = new List<CorporationData>();
}

public static class SaveBench {
  // The same record as bench/FullRecord.h builds: keep the two in step.
  static PlayerData FullRecord() {
    var p = new PlayerData();
    p.playerName = "Benchmark pilot";
    p.credits = 987654;
    p.lastSessionTime = new DateTime(2026, 3, 14, 15, 9, 26, DateTimeKind.Local);
    for (int i = 0; i < 50; ++i)
      p.levelDatas.Add(new PlayerData.PlayerLevelData { unlocked = true, completed = i % 2 == 0,
                                                        highScore = 1000 * i, stars = i % 4 });
    for (int i = 0; i < 10; ++i)
      p.achievementDatas.Add(new PlayerData.AchievementData { progress = 0.5f * i, unlocked = i % 3 == 0 });
    for (int i = 0; i < 5; ++i)
      p.expeditionDatas.Add(new PlayerData.ExpeditionData { unlocked = true, bestTime = 60.5f * i,
                                                            scorePercentage = 0.25f * i, contractTime = 3600,
                                                            contractId = i });
    for (int i = 0; i < 4; ++i) p.corporationDatas.Add(new PlayerData.CorporationData { corporationPoints = 100 * i });
    return p;
  }

  static byte[] Save(BinaryFormatter f, PlayerData p) {
    var s = new MemoryStream();
    f.Serialize(s, p);
    return s.ToArray();
  }

  static int Bench(int n, string outPath) {
    var f = new BinaryFormatter();
    PlayerData record = FullRecord();
    byte[] bytes = Save(f, record);
    var output = new MemoryStream(bytes.Length * 2);
    var input = new MemoryStream(bytes, false);
    long check = 0;
    // Warm up: the JIT compiles the formatter's paths on first use.
    for (int i = 0; i < Math.Max(n / 10, 100); ++i) {
      output.SetLength(0);
      f.Serialize(output, record);
      input.Position = 0;
      check += ((PlayerData)f.Deserialize(input)).credits;
    }
    // Wall time, and the processor time of the whole process (the collector's threads included).
    Process self = Process.GetCurrentProcess();
    var watch = Stopwatch.StartNew();
    TimeSpan cpu = self.TotalProcessorTime;
    for (int i = 0; i < n; ++i) {
      output.SetLength(0);  // one stream for every save, as the game reuses its buffer
      f.Serialize(output, record);
      check += output.Length;
    }
    double saveUs = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    self.Refresh();
    double saveCpuUs = (self.TotalProcessorTime - cpu).TotalMilliseconds * 1000.0 / n;
    watch.Restart();
    cpu = self.TotalProcessorTime;
    for (int i = 0; i < n; ++i) {
      input.Position = 0;
      check += ((PlayerData)f.Deserialize(input)).levelDatas.Count;
    }
    double loadUs = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    self.Refresh();
    double loadCpuUs = (self.TotalProcessorTime - cpu).TotalMilliseconds * 1000.0 / n;
    File.WriteAllBytes(outPath, bytes);
    Console.WriteLine(String.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "save_us={0:F3} load_us={1:F3} save_cpu_us={2:F3} load_cpu_us={3:F3} bytes={4} check={5}",
                                    saveUs, loadUs, saveCpuUs, loadCpuUs, bytes.Length, check));
    return 0;
  }

  static string Differs(PlayerData a, PlayerData b) {
    if (a.dataInitialized != b.dataInitialized) return "dataInitialized";
    if (a.isRegistered != b.isRegistered) return "isRegistered";
    if (a.firstLaunch != b.firstLaunch) return "firstLaunch";
    if (a.playerName != b.playerName) return "playerName";
    if (a.credits != b.credits) return "credits";
    if (a.version != b.version) return "version";
    if (a.lastSessionTime.Ticks != b.lastSessionTime.Ticks || a.lastSessionTime.Kind != b.lastSessionTime.Kind)
      return "lastSessionTime";
    if (a.levelDatas.Count != b.levelDatas.Count || a.levelDatas.Capacity != b.levelDatas.Capacity)
      return "levelDatas (count or capacity)";
    for (int i = 0; i < a.levelDatas.Count; ++i) {
      var x = a.levelDatas[i];
      var y = b.levelDatas[i];
      if (x.unlocked != y.unlocked || x.completed != y.completed || x.highScore != y.highScore || x.stars != y.stars)
        return "levelDatas[" + i + "]";
    }
    if (a.achievementDatas.Count != b.achievementDatas.Count || a.achievementDatas.Capacity != b.achievementDatas.Capacity)
      return "achievementDatas (count or capacity)";
    for (int i = 0; i < a.achievementDatas.Count; ++i) {
      var x = a.achievementDatas[i];
      var y = b.achievementDatas[i];
      if (x.id != y.id || x.progress != y.progress || x.unlocked != y.unlocked) return "achievementDatas[" + i + "]";
    }
    if (a.expeditionDatas.Count != b.expeditionDatas.Count || a.expeditionDatas.Capacity != b.expeditionDatas.Capacity)
      return "expeditionDatas (count or capacity)";
    for (int i = 0; i < a.expeditionDatas.Count; ++i) {
      var x = a.expeditionDatas[i];
      var y = b.expeditionDatas[i];
      if (x.id != y.id || x.unlocked != y.unlocked || x.bestTime != y.bestTime ||
          x.scorePercentage != y.scorePercentage || x.contractTime != y.contractTime || x.contractId != y.contractId)
        return "expeditionDatas[" + i + "]";
    }
    if (a.corporationDatas.Count != b.corporationDatas.Count || a.corporationDatas.Capacity != b.corporationDatas.Capacity)
      return "corporationDatas (count or capacity)";
    for (int i = 0; i < a.corporationDatas.Count; ++i)
      if (a.corporationDatas[i].corporationPoints != b.corporationDatas[i].corporationPoints)
        return "corporationDatas[" + i + "]";
    return null;
  }

  static int Check(string path) {
    var f = new BinaryFormatter();
    byte[] bytes = File.ReadAllBytes(path);
    PlayerData read;
    try {
      read = (PlayerData)f.Deserialize(new MemoryStream(bytes, false));
    } catch (Exception e) {
      Console.WriteLine("unreadable: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    string diff = Differs(FullRecord(), read);
    if (diff != null) {
      Console.WriteLine("read, but " + diff + " differs from the full record");
      return 1;
    }
    byte[] again = Save(f, read);
    bool same = again.Length == bytes.Length;
    for (int i = 0; same && i < bytes.Length; ++i) same = again[i] == bytes[i];
    Console.WriteLine(same ? "read: every field equal; written again: the same " + bytes.Length + " bytes"
                           : "read: every field equal; written again: different bytes");
    return same ? 0 : 1;
  }

  public static int Main(string[] args) {
    if (args.Length == 3 && args[0] == "bench") return Bench(int.Parse(args[1]), args[2]);
    if (args.Length == 2 && args[0] == "check") return Check(args[1]);
    Console.Error.WriteLine("usage: mono Assembly-CSharp.exe bench N OUT | check FILE");
    return 2;
  }
}

}  // namespace Korvel
