import re
import json, math
levels = [
 ("Scrapyard", 26, [0.28,0.30,0.33], [0.45,0.42,0.38], [0.50,0.36,0.22]),
 ("Foundry",   28, [0.30,0.27,0.25], [0.55,0.35,0.25], [0.40,0.40,0.42]),
 ("Reactor",   30, [0.22,0.28,0.30], [0.30,0.55,0.60], [0.35,0.45,0.50]),
 ("Depot",     32, [0.32,0.32,0.28], [0.60,0.55,0.30], [0.45,0.40,0.30]),
 ("Spire",     32, [0.25,0.24,0.30], [0.50,0.40,0.65], [0.40,0.35,0.55]),
 ("Core",      34, [0.20,0.18,0.20], [0.70,0.30,0.25], [0.55,0.25,0.25]),
]
PLAYED=[0,2,3,5,6,8]
def obstacles(L, size):
    h=size/2
    obs=[]
    r=h*0.42
    n = 4 + (L//2)*2
    for i in range(n):
        a = math.radians(45 + 360*i/n)
        w = 1.6 if i%2==0 else 1.2
        obs.append({"center":[round(r*math.cos(a),2), round(r*math.sin(a),2)], "size":[w, 1.4 + 0.2*(L%3), w]})
    if L>=3:
        # long low barriers across two corners
        obs.append({"center":[round(h*0.62,2), 0.0], "size":[0.8,1.0,4.0]})
        obs.append({"center":[round(-h*0.62,2), 0.0], "size":[0.8,1.0,4.0]})
    return obs
def is_open(p, size, obs, margin=0.8):
    h=size/2
    if abs(p[0])>h-margin or abs(p[2])>h-margin: return False
    for o in obs:
        if abs(p[0]-o["center"][0])<o["size"][0]/2+margin and abs(p[2]-o["center"][1])<o["size"][2]/2+margin: return False
    return True
def ring_points(n, radius, offset, size, obs):
    pts=[]
    for i in range(n):
        a=math.radians(offset+360*i/n)
        r=radius
        while True:
            p=[round(r*math.cos(a),2),0.0,round(r*math.sin(a),2)]
            if is_open(p,size,obs): break
            r-=0.7
        pts.append(p)
    return pts
def heading(p):
    # face the centre: forward (+Z) turned by y degrees points along (sin y, 0, cos y)
    return round(math.degrees(math.atan2(-p[0], -p[2])) % 360, 1)
for L,(name,size,floor,wall,obst) in enumerate(levels):
    obs=obstacles(L,size)
    h=size/2
    cap = 12 + int(1.5*L)
    variants={}
    for vi,v in enumerate(PLAYED):
        d=L*6+vi
        walkers = min(2 + (d+1)//2, 9)
        summ = (1 if d>=3 else 0) + (1 if d>=20 else 0)
        shoot = (1 if d>=6 else 0) + (1 if d>=22 else 0)
        miss = (1 if d>=12 else 0) + (1 if d>=28 else 0)
        while walkers+summ+shoot+miss > cap-3: walkers-=1
        chasers = min(walkers-1, (d+1)//2 if d<6 else round(walkers*min(0.3+d*0.02,0.6)))
        creepers = walkers - chasers
        groups=[]
        for t,c in (("Creeper",creepers),("Chaser",chasers)):
            while c>0:
                k=min(3,c); groups.append((t,k)); c-=k
        for t,c in (("CreeperSummoner" if (d%2==0) else "ChaserSummoner",summ),("Shooter",shoot),("Missiler",miss)):
            for i in range(c):
                groups.append((("ChaserSummoner" if t.endswith("Summoner") and i==1 else t),1))
        pts = ring_points(len(groups), h-3.0, 17*d+10, size, obs)
        spawners=[]
        for (t,k),p in zip(groups,pts):
            spawners.append({"zombieType":t,"numZombies":k,"position":p,"rotationY":heading(p)})
        silver = int(round(10 + 4.0*walkers + 10*summ + 7*shoot + 9*miss))
        variants[str(v)]={"silverTimeSeconds":silver,"spawners":spawners}
    doc={"name":name,"arena":{"size":[size,size],"wallHeight":1.5,"floorColour":floor,"wallColour":wall,
         "obstacleColour":obst,"obstacles":obs},
         "playerStart":[0.0,0.5,0.0],"classic":{"variants":variants}}
    if L<4:
        surv={"spawnData":[{"zombieType":"Creeper","spawnIncreaseInterval":1},
                           {"zombieType":"Chaser","spawnIncreaseInterval":2},
                           {"zombieType":"CreeperSummoner" if L%2==0 else "ChaserSummoner","spawnIncreaseInterval":4},
                           {"zombieType":"Shooter","spawnIncreaseInterval":3 if L!=1 else 4},
                           {"zombieType":"Missiler","spawnIncreaseInterval":[6,5,4,3][L]}],
              "spawnPointsA":ring_points(8,h-2.0,22.5,size,obs),
              "spawnPointsB":ring_points(2,h*0.6,60,size,obs),
              "spawnPointsC":ring_points(3,h-3.0,0,size,obs),
              "spawnPointsD":ring_points(2,h-3.0,120,size,obs)}
        doc["survival"]=surv
    with open(f"/work/main/data/levels/level_{L}.json","w") as f:
        text=json.dumps(doc,indent=1)
        text=re.sub(r'\[\s*([-0-9.,\s]+?)\s*\]', lambda m: '['+', '.join(x.strip() for x in m.group(1).split(','))+']', text)
        f.write(text+"\n")
    print(name, {k:(len(v["spawners"]),v["silverTimeSeconds"]) for k,v in variants.items()})
